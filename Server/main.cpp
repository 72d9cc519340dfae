#include <cstdio>

int main() {
    std::puts("heathmoor-server: not built yet");
    return 0;
}
