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
  // The same effect is asked for many times in a row (a spark per melted ice); templates are
  // never removed and map entries never move, so the last answer stays good.
  if (lastTemplate_ && lastTemplate_->path == path) return lastTemplate_;
  auto it = templates_.find(path);
  if (it == templates_.end()) return nullptr;
  lastTemplate_ = &it->second;
  return lastTemplate_;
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

Node* Resources::Spawn(const Template& t, Node* parent) {
  if (!parent) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    parent = scene->Root();
  }
  auto* pool = parent->GetComponent<SpawnPool>();
  if (pool) {
    // Instances end in the order they were shown, so the search starts after the last one reused.
    const std::size_t count = pool->instances.size();
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t i = (pool->next + k) % count;
      const auto& [from, ref] = pool->instances[i];
      if (from != &t) continue;
      Node* n = ref.get();
      if (n && !n->ActiveSelf() && !n->IsDestroying()) {
        pool->next = i + 1;
        n->SetActive(true);
        return n;
      }
    }
    // Instances destroyed by other means leave empty entries behind.
    std::erase_if(pool->instances, [](const auto& entry) { return !entry.second; });
  }
  if (!t.build) return nullptr;
  std::unique_ptr<Node> tree = t.build();
  if (!tree) return nullptr;
  tree->AddComponent<PooledInstance>(&t);
  Node* n = parent->AddChild(std::move(tree));
  if (!pool) pool = parent->AddComponent<SpawnPool>();
  pool->instances.emplace_back(&t, n);
  return n;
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
