#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int nemoka_ping() { return 1; }
int main() { return 0; }
