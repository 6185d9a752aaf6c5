// The window styles: Fusion with a dark palette in the program's colours (Charcoal, Slate's
// light variant, Obsidian, and the light style), applied to the whole application.
#pragma once

namespace velloria {

// 1 Charcoal, 2 Slate, 3 Obsidian (the start style), 4 Light; other numbers keep the
// current look and return false.
bool ApplyWindowStyle(int skinNumber);

}  // namespace velloria
