#pragma once
// UITextString: on a text label, fills the label from the localised table (or the screens' own
// labels, GameTexts) each time the label becomes active.

#include <string>

#include "platform/Component.h"

namespace sg {

class UITextString final : public Component {
 public:
  /// Key of the label's text.
  std::string strTxt;

  void OnEnable() override;
};

}  // namespace sg
