namespace sg {
const char* GameVersion() { return "0.1"; }
}  // namespace sg
