// What the core commands need from the user interface to talk to the user: modal message
// boxes. The window implements it with real boxes, tests with scripted answers.
#pragma once

#include <string>

namespace fylo {

enum class MsgKind { Confirmation, Error, Information, Warning };
// RestoreDiscardKeep: Yes, No and Cancel captioned Restore, Discard and Keep for later.
// MergeOverwriteCancel: Yes, No and Cancel captioned Merge, Overwrite and Cancel.
enum class MsgButtons { Ok, OkCancel, YesNoCancel, RestoreDiscardKeep, MergeOverwriteCancel };
// Closing a box without a button gives Cancel (or No when it has no Cancel button).
enum class Answer { Ok, Cancel, Yes, No };

class MessageHost {
public:
    virtual ~MessageHost() = default;
    // Shows a modal box; the lines of text are separated by single carriage returns.
    virtual Answer ShowMessage(MsgKind kind, const std::string& text, MsgButtons buttons) = 0;
};

}  // namespace fylo
