#ifndef TESTS_SUPPORT_LINKCHAIN_H
#define TESTS_SUPPORT_LINKCHAIN_H

#include <string>

// Makes `path` the first of `links` symbolic links that lead one to the next
// (path -> path.1 -> path.2 ...); the last one points at `target`. The chain
// stays in the folder of `path`; the folder is created when missing.
void makeLinkChain(const std::string &path, int links, const std::string &target);

#endif
