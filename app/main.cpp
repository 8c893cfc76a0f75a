#include <cstdio>

int main() {
  std::puts("Zandorel: das Fenster gibt es noch nicht.");
  return 0;
}
