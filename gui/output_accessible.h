// What assistive technology (a screen reader) learns of an output view: a read-only text of
// many lines with its caret and selection, as of a read-only text editor. The view tells it
// when the caret moves and when its lines change other than by appending.
#pragma once

namespace gui {

// Makes every output view answer with this interface; the first view calls it, once is enough.
void InstallOutputAccessibility();

}  // namespace gui
