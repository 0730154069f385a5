#include "engine/core/log.hpp"

int main() {
    zel::logInfo("Zelvoria");
    return 0;
}
