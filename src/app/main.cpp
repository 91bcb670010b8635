#include <cstdio>

int main() {
  std::puts("slidegate");
  return 0;
}
