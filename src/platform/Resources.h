#pragma once
// Resources by path: node templates ("prefabs" built in code), text resources read from the
// resource root, and materials. A missing resource is an ordinary answer (null / nullopt).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Ref.h"

namespace sg {

class Node;

/// Builds a detached node tree; Instantiate attaches it, which starts its components.
using TemplateBuilder = std::function<std::unique_ptr<Node>()>;

struct Template {
  std::string path;
  TemplateBuilder build;
};

/// On a node made by Resources::Spawn: the template it was built from. Once it has done its job
/// it hides itself (TimedRemoval does) and waits under its parent for the next Spawn.
class PooledInstance final : public Component {
 public:
  explicit PooledInstance(const Template* from) : from_(from) {}
  const Template* From() const { return from_; }

 private:
  const Template* from_;
};

/// On a node that Resources::Spawn has shown instances under: those instances, for reuse.
class SpawnPool final : public Component {
 public:
  std::vector<std::pair<const Template*, Ref<Node>>> instances;
  std::size_t next = 0;  // where the next search for a hidden one starts
};

class Resources {
 public:
  void RegisterTemplate(std::string path, TemplateBuilder build);
  /// The registered template, or null.
  const Template* LoadTemplate(std::string_view path) const;
  /// Builds the template under `parent` (null: the scene root) and answers the new node.
  static Node* Instantiate(const Template& t, Node* parent);
  /// As Instantiate, but shows again a hidden instance of `t` that an earlier Spawn left under
  /// `parent` when there is one: short effects shown over and over (a spark per melted ice) are
  /// built once per place instead of once per showing.
  static Node* Spawn(const Template& t, Node* parent);

  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& Root() const { return root_; }
  /// "Config/level7" reads <root>/Config/level7.json (or .txt, or the exact name). An override
  /// set for the path answers first. A file above kMaxTextBytes reads as nothing, with one error
  /// line: the largest shipped text is a 15 kB level.
  std::optional<std::string> LoadText(std::string_view path) const;
  static constexpr std::size_t kMaxTextBytes = 8 * 1024 * 1024;
  void SetTextOverride(std::string path, std::string text);
  void ClearTextOverrides() { textOverrides_.clear(); }

  void RegisterMaterial(Material material);
  /// The registered material, or null. Renderers copy it.
  const Material* LoadMaterial(std::string_view name) const;

 private:
  std::map<std::string, Template, std::less<>> templates_;
  mutable const Template* lastTemplate_ = nullptr;
  std::map<std::string, std::string, std::less<>> textOverrides_;
  std::map<std::string, Material, std::less<>> materials_;
  std::filesystem::path root_ = "resources";
};

}  // namespace sg
