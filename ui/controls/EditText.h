#pragma once
// How text is fitted to an edit box: line breaks for a one-line or a
// multi-line edit, and the part of a change that stayed the same.
#include <cstddef>
#include <string>

namespace ui {

// Line breaks as a one-line edit can hold them: each becomes one space.
std::u16string OneLine(const std::u16string& text);
// Lone LFs as CR LF, which a multi-line edit needs to break the line.
std::u16string WithCrLf(const std::u16string& text);
// How many characters at the end `a` and `b` share, not counting into their common start.
std::size_t CommonSuffix(const std::u16string& a, const std::u16string& b);

}  // namespace ui
