#include "platform/Resources.h"


#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace sg {

void Resources::RegisterTemplate(std::string path, TemplateBuilder build) {
  Template t{path, std::move(build)};
  templates_.insert_or_assign(std::move(path), std::move(t));
}

const Template* Resources::LoadTemplate(std::string_view path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

Node* Resources::Instantiate(const Template& t, Node* parent) {
  if (!t.build) return nullptr;
  std::unique_ptr<Node> tree = t.build();
  if (!tree) return nullptr;
  if (!parent) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    parent = scene->Root();
  }
  return parent->AddChild(std::move(tree));
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  if (auto it = textOverrides_.find(path); it != textOverrides_.end()) return it->second;
  // Resource paths never climb out of the root.
  if (path.find("..") != std::string_view::npos) return std::nullopt;
  for (const char* ext : {".json", ".txt", ""}) {
    const std::filesystem::path file = root_ / (std::string(path) + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::string error;
    std::optional<std::string> text = ReadFileAtMost(file, kMaxTextBytes, error);
    if (!text) Log::Error(error);
    return text;
  }
  return std::nullopt;
}

void Resources::SetTextOverride(std::string path, std::string text) {
  textOverrides_.insert_or_assign(std::move(path), std::move(text));
}

void Resources::RegisterMaterial(Material material) {
  std::string key = material.name;
  materials_.insert_or_assign(std::move(key), std::move(material));
}

const Material* Resources::LoadMaterial(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : &it->second;
}

}  // namespace sg
