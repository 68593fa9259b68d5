// The element page both filter windows share: four groups ("第二个字五行限定",
// "第三个字五行限定", "所有的字必须带五行(含姓)", "所有的字不能带五行(含姓)"), each a group box
// and five element boxes, named "选择框<n>" by these numbers.
#pragma once

namespace lancheng::element_boxes {

// Object-name numbers of the group boxes and of the first element box under each.
inline constexpr int kGroupNumbers[4] = {4, 5, 19, 25};
inline constexpr int kFirstElementBox[4] = {8, 13, 20, 26};
inline constexpr int kRequiredGroup = 2, kForbiddenGroup = 3;

}  // namespace lancheng::element_boxes
