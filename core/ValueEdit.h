#pragma once

#include <QLineEdit>

#include <cstdint>
#include <string>

namespace fenmap {

// An edit field for numbers shown in hexadecimal. settingText is true exactly
// while SetText or SetNumber replaces the text, so that a text-changed handler
// can tell the program's own updates from the user's typing.
class ValueEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit ValueEdit(QWidget* parent = nullptr);

    // Replaces the whole text, keeping the selection and the caret in view.
    void SetText(const std::string& text = std::string());
    void SetNumber(int32_t value);
    // SetText, except that a caret at the end of the text (with nothing
    // selected) stays at the end of the new text: typing into a field that a
    // refresh rewrites in normalised form goes on at the end, also after the
    // empty text was shown again as 0.
    void SetTextKeepingEnd(const std::string& text);
    void SetNumberKeepingEnd(int32_t value);
    // The first line, at most 255 characters.
    std::string GetText() const;
    // Copies GetText() into buffer (length bytes) and fills the rest with 0.
    void GetText(char* buffer, size_t length) const;
    uint32_t GetNumber() const;

    bool settingText = false;
};

}  // namespace fenmap
