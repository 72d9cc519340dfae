#include <cstdio>

// The game client is assembled by the start-up work; until then it only says so.
int main() {
    std::puts("heathmoor: the game client is not built yet");
    return 0;
}
