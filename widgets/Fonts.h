// Fonts between the settings' font records and Qt: face names this platform lacks, colours,
// pixel heights, and the fixed-pitch font dialog with its Apply button.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/catalog/appsettings.h"

class QWidget;

// The Qt family of a stored face name: "System" and "Fixedsys" become the platform's general
// and fixed-pitch faces; other names stand as they are.
QString FamilyOfFaceName(const std::string& name);
// The Qt font for a record (the pixel size is the record's height); the record keeps the stored name.
QFont FontFromRecord(const fylo::FontRecord& record);
// The same font made small enough that one line fits the record's height in pixels, for lists
// whose rows are exactly that high. A height of 0 gives the font of FontFromRecord.
QFont FontFittingHeight(const fylo::FontRecord& record);
// A stored colour value (plain RGB or -(n + 1) for system colour n) as a colour.
QColor ColorFromValue(std::int32_t value);
// Runs the fixed-pitch font dialog (effects, colour, an Apply button). Apply calls apply at once
// with the choice so far. Returns true on OK with record set to the choice.
bool ChooseFont(QWidget* parent, fylo::FontRecord& record, const std::function<void(const fylo::FontRecord&)>& apply);
