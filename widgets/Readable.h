// Colours the program draws text in, kept readable under the desktop's palette: when a dark
// palette would hide a designed or stored colour, either the background or the text adapts, and
// again whenever the application's palette changes.
#pragma once

#include <QPalette>
#include <cstdint>

class QWidget;

enum class Adapt {
    Background,  // a colour the settings give stays; the background goes back to the designed one
    Text,        // a colour the program designs gives way to the palette's text colour for that place
};

// Gives the widget the colour `value` (a stored colour value: RGB, or a system colour number) in
// textRole over its background backRole, which is taken from the application palette's
// sourceRole (the same role unless told). Colours that read are used as they are; see Adapt.
// Calling it again for the same text role replaces the earlier colour.
void KeepReadable(QWidget* widget, QPalette::ColorRole textRole, QPalette::ColorRole backRole, std::int32_t value,
                  Adapt adapt, QPalette::ColorRole sourceRole = QPalette::NoRole);
