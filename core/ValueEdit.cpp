/*
 * Fills and reads a line edit as UTF-8 text or as a hexadecimal number. The setters all end in
 * SetText, which keeps the selection or cursor, and the getters all start from the first line of
 * the text, cut to 255 bytes.
 */
#include "core/ValueEdit.h"

#include <algorithm>
#include <cstring>

#include "core/CommonTools.h"

namespace fenmap {

namespace {
constexpr size_t kMaxLine = 255;
}

ValueEdit::ValueEdit(QWidget* parent) : QLineEdit(parent) {}

void ValueEdit::SetText(const std::string& text) {
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    const int cursor = cursorPosition();
    // setText emits textChanged before it returns, so slots can use this flag to tell a program
    // change from typing.
    settingText = true;
    setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (start >= 0) {
        setSelection(start, length);
    } else {
        setCursorPosition(cursor);
    }
    settingText = false;
}

void ValueEdit::SetNumber(int32_t value) {
    SetText(CommonTools::ToHexText(value));
}

void ValueEdit::SetNumberKeepingEnd(int32_t value) {
    SetTextKeepingEnd(CommonTools::ToHexText(value));
}

// SetText alone keeps the cursor's index: replacing "FF" by "100" would leave a cursor at the end
// on 2 instead of 3.
void ValueEdit::SetTextKeepingEnd(const std::string& newText) {
    const bool atEnd = !hasSelectedText() && cursorPosition() == text().size();
    SetText(newText);
    if (atEnd) {
        setCursorPosition(static_cast<int>(text().size()));
    }
}

std::string ValueEdit::GetText() const {
    QString line = text();
    qsizetype end = line.indexOf(QLatin1Char('\n'));
    if (end >= 0) {
        line.truncate(end);
    }
    std::string bytes = line.toUtf8().toStdString();
    // The limit counts UTF-8 bytes, not characters.
    if (bytes.size() > kMaxLine) {
        bytes.resize(kMaxLine);
    }
    return bytes;
}

void ValueEdit::GetText(char* buffer, size_t length) const {
    // With length 0 there is no room for the terminator, and length - 1 would wrap round.
    if (length == 0) {
        return;
    }
    std::string line = GetText();
    size_t n = std::min(line.size(), length - 1);
    std::memcpy(buffer, line.data(), n);
    // Ends the text and clears the rest: "12345" with length 4 gives "123" and one zero.
    std::memset(buffer + n, 0, length - n);
}

uint32_t ValueEdit::GetNumber() const {
    return CommonTools::ParseHex(GetText());
}

}  // namespace fenmap
