/*
 * Parses the command line, printing the error and the usage with exit status 2 on failure, or the
 * usage alone for help.
 */
#include <cstdio>

#include "gallery/Options.h"

int main(int argc, char** argv) {
    const velaro::ParseResult parsed = velaro::parseOptions(argc, argv);
    if (!parsed.ok) {
        fprintf(stderr, "velaro-gallery: %s\n%s", parsed.error.c_str(), velaro::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        fputs(velaro::usage().c_str(), stdout);
        return 0;
    }
    return 0;
}
