#pragma once
// One row of the localised text table.

#include <string>
#include <utility>

namespace sg {

class LanguageTxt final {
 public:
  LanguageTxt() = default;
  LanguageTxt(std::string zw, std::string en) : zw_(std::move(zw)), en_(std::move(en)) {}

  const std::string& ZW() const { return zw_; }
  const std::string& EN() const { return en_; }

 private:
  std::string zw_;
  std::string en_;
};

}  // namespace sg
