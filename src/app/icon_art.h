// The pictures of the icon bar and the context menus, drawn in code as simple line art:
// one picture per icon index 1..17 of the icon bar, at any size, in a normal, highlighted
// or disabled look.
#pragma once

#include <QPixmap>

namespace velloria {

enum class IconLook { Normal, Highlighted, Disabled, Negative };

QPixmap IconPicture(int index, int size, IconLook look = IconLook::Normal);

}  // namespace velloria
