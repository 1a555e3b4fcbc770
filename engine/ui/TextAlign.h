#pragma once
// Where a label's lines sit in its rectangle: a row (top, middle, bottom) and a column.
namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

}  // namespace engine
