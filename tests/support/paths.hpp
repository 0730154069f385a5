#pragma once
// Where the checkout and the built game are. Only paths.cpp is compiled knowing them, so that every other test
// source compiles alike in each clone of the repository and the compiler cache serves them all.

#include <string>

namespace zel::testing {

const char* sourceDir();
const char* gameBinary();
/// The game's content folder in the checkout.
std::string contentDir();

}  // namespace zel::testing
