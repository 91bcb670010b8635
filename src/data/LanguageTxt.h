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
  void SetZW(std::string text) { zw_ = std::move(text); }
  const std::string& EN() const { return en_; }
  void SetEN(std::string text) { en_ = std::move(text); }

 private:
  std::string zw_;
  std::string en_;
};

}  // namespace sg
