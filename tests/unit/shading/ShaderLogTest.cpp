/*
 * Checks that velaro::parseFirstError finds the first positioned error in compiler logs of three
 * layouts, passing over warnings and later errors, and that firstErrorLine supplies the fallback
 * text when no position can be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "shading/ShaderLog.h"

namespace {

// The first error's line and words, in each GL's form, past warnings and other lines.
TEST(ShaderLog, FirstErrorInEachForm) {
    struct Row {
        const char* log;
        int line;             // -1: no positioned error
        const char* message;  // also what firstErrorLine gives, when no position
    };
    // A line number too large for an int, or a position without a column, is not taken as a
    // position, so those rows fall back like unpositioned logs.
    const Row rows[] = {
        {"0:25(10): error: `colour' undeclared\n", 25, "`colour' undeclared"},
        {"0:3(1): warning: unused\n0:7(12): error: syntax error, unexpected '}'\n"
         "0:9(1): error: later\n",
         7, "syntax error, unexpected '}'"},
        {"ERROR: 0:25: 'colour' : undeclared identifier\nERROR: 1 compilation errors.\n", 25,
         "'colour' : undeclared identifier"},
        {"WARNING: 0:2: extension\nERROR: 0:14: '=' :  cannot convert\r\n", 14,
         "'=' :  cannot convert"},
        {"0(31) : error C1008: undefined variable \"x\"\n", 31, "undefined variable \"x\""},
        {"error: linking with uncompiled shader\n", -1, "error: linking with uncompiled shader"},
        {"\n  \nsomething went wrong\n", -1, "something went wrong"},
        {"warning: unused gColour\nerror: vertex shader lacks `main'\n", -1,
         "error: vertex shader lacks `main'"},
        {"", -1, ""},
        {"0:99999999999(1): error: a line past any file\n", -1,
         "0:99999999999(1): error: a line past any file"},
        {"0:5: error: no column\n", -1, "0:5: error: no column"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.log);
        int line = -1;
        // The sentinel shows that parseFirstError leaves the message unwritten when it finds
        // nothing; line is checked the same way against its starting value of -1.
        std::string message = "untouched";
        const bool found = velaro::parseFirstError(row.log, line, message);
        EXPECT_EQ(found, row.line >= 0);
        EXPECT_EQ(line, row.line);
        EXPECT_EQ(message, found ? row.message : "untouched");
        // Only rows without a position test firstErrorLine: as the rows show, it gives the first
        // line naming an error, else the first non-blank line, else an empty string.
        if (!found) {
            EXPECT_EQ(velaro::firstErrorLine(row.log), row.message);
        }
    }
}

}  // namespace
