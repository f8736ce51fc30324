#include <cstdio>

#include "app/Registration.h"

int main() {
    app::RegisterGameComponents();
    std::puts("pretend-play");
    return 0;
}
