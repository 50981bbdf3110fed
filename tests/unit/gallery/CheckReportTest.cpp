/*
 * Exercises the check report in each of its forms: the plain text verdict, the JSON written for
 * and read back by a grader, the HTML page with its pictures, and the class CSV. The helpers
 * scored, unscored, lesson and didNotBuild build ViewOutcome and CheckOutcome values for one fixed
 * lesson, and the tests feed these to scoreText, checkText, checkJson, readCheckJson, reportHtml,
 * writeReport and classCsv. Views are numbered from 0 in an outcome and shown from 1 in every
 * output. The escaping tests pin jsonString, htmlText and csvField byte for byte, including bytes
 * that are not valid UTF-8.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/CheckReport.h"
#include "platform/desktop/JsonValue.h"
#include "tests/support/GlHelpers.h"

namespace {

using velaro::CheckError;
using velaro::CheckOutcome;
using velaro::ViewOutcome;

// A view that was drawn and compared, with its score and verdict.
ViewOutcome scored(int view, const char* scene, double score, bool passed) {
    ViewOutcome outcome;
    outcome.view = view;
    outcome.scene = scene;
    outcome.scored = true;
    outcome.score = score;
    outcome.passed = passed;
    return outcome;
}

// A view that has no score, only the problem that stopped it; scored keeps its default.
ViewOutcome unscored(int view, const char* scene, const char* problem) {
    ViewOutcome outcome;
    outcome.view = view;
    outcome.scene = scene;
    outcome.problem = problem;
    return outcome;
}

// Every outcome in these tests belongs to one lesson whose name and title appear in the expected
// texts.
CheckOutcome lesson(std::vector<ViewOutcome> views) {
    CheckOutcome outcome;
    outcome.lesson = "04-diffuse";
    outcome.title = "Diffuse light";
    outcome.views = std::move(views);
    return outcome;
}

// Both views are left unscored, and the single diagnostic carries the file, line, message and raw
// compiler log that the text, JSON and CSV expectations quote.
CheckOutcome didNotBuild() {
    CheckOutcome outcome = lesson({unscored(0, "sphere", "not checked: the shaders did not build"),
                                   unscored(1, "torus", "not checked: the shaders did not build")});
    outcome.error = CheckError::kDidNotBuild;
    outcome.diagnostics.push_back({"diffuse.frag", 12, "'nrm' : undeclared identifier",
                                   "0:12(7): error: 'nrm' : undeclared identifier\n"});
    return outcome;
}

// Scores are cut toward minus infinity at four decimals: 0.99996 shows as 0.9999 rather than
// 1.0000, and -0.00001 shows as -0.0001 rather than -0.0000.
TEST(CheckReport, ScoresAreCutToFourDecimalsNeverRoundedUp) {
    const struct {
        double score;
        const char* shown;
    } cases[] = {
        {1.0, "1.0000"},      {0.98, "0.9800"}, {0.97999, "0.9799"}, {0.99996, "0.9999"},
        {0.123456, "0.1234"}, {0.0, "0.0000"},  {-0.25, "-0.2500"},  {-0.00001, "-0.0001"},
    };
    for (const auto& row : cases) EXPECT_EQ(velaro::scoreText(row.score), row.shown) << row.score;
}

// Each view gets one line in order, showing its score or its problem, then the diagnostics, then
// the verdict with the passing count out of every view, unscored ones included; "pass, 2 of 2
// views" drops the word "pass" that "1 of 3 views pass" carries.
TEST(CheckReport, TextHasALineAViewAndTheVerdictLast) {
    const struct {
        const char* name;
        CheckOutcome outcome;
        const char* text;
    } cases[] = {
        {"every view passes",
         lesson({scored(0, "sphere", 0.99912, true), scored(1, "torus", 1.0, true)}),
         "view 1 (sphere): 0.9991 pass\n"
         "view 2 (torus): 1.0000 pass\n"
         "04-diffuse: pass, 2 of 2 views\n"},
        {"one fails, one has no framebuffer",
         lesson({scored(0, "sphere", 0.5, false), scored(1, "torus", 0.99, true),
                 unscored(2, "cube", "no 256x256 framebuffer")}),
         "view 1 (sphere): 0.5000 fail\n"
         "view 2 (torus): 0.9900 pass\n"
         "view 3 (cube): no 256x256 framebuffer\n"
         "04-diffuse: fail, 1 of 3 views pass\n"},
        {"did not build", didNotBuild(),
         "view 1 (sphere): not checked: the shaders did not build\n"
         "view 2 (torus): not checked: the shaders did not build\n"
         "diffuse.frag line 12: 'nrm' : undeclared identifier\n"
         "04-diffuse: fail, 0 of 2 views pass (did not build: diffuse.frag line 12: 'nrm' : "
         "undeclared identifier)\n"},
    };
    // For a build failure the verdict's parenthesis repeats the first diagnostic, since the
    // outcome sets no errorDetail.
    for (const auto& row : cases) EXPECT_EQ(velaro::checkText(row.outcome), row.text) << row.name;

    CheckOutcome stopped =
        lesson({scored(0, "sphere", 1.0, true),
                unscored(1, "torus", "stopped after 2 s (the shader did not finish)")});
    // A stop is reported with errorDetail in the verdict's parenthesis.
    stopped.error = CheckError::kStopped;
    stopped.errorDetail = "view 2 did not finish within 2 s";
    EXPECT_FALSE(stopped.passed()) << "an error fails even when every scored view passed";
    EXPECT_EQ(velaro::checkText(stopped),
              "view 1 (sphere): 1.0000 pass\n"
              "view 2 (torus): stopped after 2 s (the shader did not finish)\n"
              "04-diffuse: fail, 1 of 2 views pass (stopped: view 2 did not finish within 2 "
              "s)\n");
    // With no views there is nothing passed to count, so passed() must be false rather than
    // vacuously true.
    EXPECT_FALSE(lesson({}).passed()) << "a lesson with no view checked has not passed";
}

TEST(CheckReport, JsonStringsEscapeWhatJsonForbidsAndReplaceBytesThatAreNotUtf8) {
    const struct {
        const char* name;
        std::string text;
        const char* json;
    } cases[] = {
        {"plain", "diffuse.frag", "\"diffuse.frag\""},
        {"quote and backslash", "say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"line break, tab, return", "a\nb\tc\rd", "\"a\\nb\\tc\\u000dd\""},
        {"other control bytes", std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"a zero byte", std::string("a\0b", 3), "\"a\\u0000b\""},
        {"UTF-8 kept", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82\""},
        {"a Latin-1 byte", "caf\xe9", "\"caf\xef\xbf\xbd\""},
        {"a sequence cut short", "x\xe2\x82", "\"x\xef\xbf\xbd\xef\xbf\xbd\""},
        {"an overlong slash", "\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
        {"a surrogate", "\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        {"past U+10FFFF", "\xf4\x90\x80\x80",
         "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    };
    for (const auto& row : cases) EXPECT_EQ(velaro::jsonString(row.text), row.json) << row.name;
}

// The checkJson output is parsed with the generic JSON reader to check the field names and kinds
// written, separately from readCheckJson.
TEST(CheckReport, JsonReadsBackWithEveryFieldAndANastyLog) {
    CheckOutcome outcome = didNotBuild();
    // Quotes, a backslash, control bytes, a zero byte and bytes that are not UTF-8.
    const char nasty[] = "0:12(7): error: \"x\\y\"\n\t\x01\xff\xfe\0end";
    // sizeof nasty - 1 drops only the array's terminating zero, so the zero byte before "end"
    // stays in the log.
    outcome.diagnostics[0].log = std::string(nasty, sizeof nasty - 1);
    // Making the second view scored puts both a null score and a numeric score in one document.
    outcome.views[1] = scored(1, "torus", 0.25, false);
    const std::string json = velaro::checkJson(outcome);

    velaro::JsonValue document;
    std::string error;
    ASSERT_TRUE(velaro::parseJson(json, document, error)) << error << "\n" << json;
    EXPECT_EQ(document.find("lesson")->text, "04-diffuse");
    EXPECT_EQ(document.find("title")->text, "Diffuse light");
    EXPECT_FALSE(document.find("passed")->boolean);
    EXPECT_EQ(document.find("error")->text, "did not build");
    const auto& views = document.find("views")->items;
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].find("view")->number, 1);
    // An unscored view writes its score as null rather than leaving the field out.
    EXPECT_EQ(views[0].find("score")->kind, velaro::JsonValue::Kind::kNull);
    EXPECT_EQ(views[0].find("problem")->text, "not checked: the shaders did not build");
    EXPECT_EQ(views[1].find("view")->number, 2);
    EXPECT_EQ(views[1].find("scene")->text, "torus");
    EXPECT_EQ(views[1].find("score")->number, 0.25);
    const auto& diagnostics = document.find("diagnostics")->items;
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0].find("file")->text, "diffuse.frag");
    EXPECT_EQ(diagnostics[0].find("line")->number, 12);
    // The two bytes that are not UTF-8 come back as two U+FFFD; the explicit length 34 keeps the
    // zero byte and the text after it in the comparison.
    EXPECT_EQ(diagnostics[0].find("log")->text,
              std::string("0:12(7): error: \"x\\y\"\n\t\x01\xef\xbf\xbd\xef\xbf\xbd\0end", 34));
}

// The class's grader reads each learner's JSON back: whatever one check could say comes
// back the same, and text that a check did not write is refused.
TEST(CheckReport, JsonReadsBackIntoTheSameOutcome) {
    // Nine significant digits, while the text shows four, so the exact score comparison below
    // shows whether the JSON keeps full precision.
    CheckOutcome stopped = lesson(
        {scored(0, "sphere", 0.123456789, false), unscored(1, "torus",
                                                           "stopped after 2 s (the shader did not "
                                                           "finish)")});
    stopped.error = CheckError::kStopped;
    stopped.errorDetail = "view 2 did not finish within 2 s";
    const CheckOutcome outcomes[] = {
        lesson({scored(0, "sphere", 1.0, true), scored(1, "torus", 0.98, true)}),
        stopped,
        didNotBuild(),
    };
    for (const CheckOutcome& sent : outcomes) {
        CheckOutcome got;
        std::string error;
        // Each outcome is written and read straight back; the expectations that follow compare the
        // text summary, the error kind, the first score exactly and the diagnostics' logs.
        ASSERT_TRUE(velaro::readCheckJson(velaro::checkJson(sent), got, error)) << error;
        EXPECT_EQ(velaro::checkText(got), velaro::checkText(sent));
        EXPECT_EQ(got.error, sent.error);
        EXPECT_EQ(got.views[0].score, sent.views[0].score) << "scores keep every digit";
        ASSERT_EQ(got.diagnostics.size(), sent.diagnostics.size());
        if (!sent.diagnostics.empty()) {
            EXPECT_EQ(got.diagnostics[0].log, sent.diagnostics[0].log);
        }
    }

    // The refused cases are edits of this one valid document; the patterns they replace assume
    // compact output with no spaces and an empty error string when there is no error.
    const std::string good = velaro::checkJson(lesson({scored(0, "sphere", 1.0, true)}));
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        // text.find must succeed for every from below, or replace throws; a change to checkJson's
        // layout shows up here as an exception.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* name;
        std::string text;
    } refused[] = {
        {"not JSON", "view 1 (sphere): 1.0000 pass"},
        {"no views", replaced("\"views\"", "\"viewz\"")},
        {"a verdict its views do not bear out",
         replaced("\"passed\":true,\"error", "\"passed\":false,\"error")},
        {"an unknown error", replaced("\"error\":\"\"", "\"error\":\"melted\"")},
        {"a view numbered 0", replaced("\"view\":1", "\"view\":0")},
        {"a score that is text", replaced("\"score\":1", "\"score\":\"1\"")},
    };
    // Each refusal must come with an error message as well as a false return.
    for (const auto& row : refused) {
        CheckOutcome got;
        std::string error;
        EXPECT_FALSE(velaro::readCheckJson(row.text, got, error)) << row.name;
        EXPECT_FALSE(error.empty()) << row.name;
    }
}

// The five markup characters become entities, an apostrophe as &#39;, and an existing entity is
// escaped again so it stays visible as text. Newlines survive; other control bytes and stray
// non-UTF-8 bytes become U+FFFD.
TEST(CheckReport, HtmlEscapesMarkupAndBadBytes) {
    const struct {
        const char* name;
        std::string text;
        const char* html;
    } cases[] = {
        {"markup", "<script>alert('x')</script>",
         "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"ampersand and quotes", "a & \"b\"", "a &amp; &quot;b&quot;"},
        {"an entity stays text", "&lt;", "&amp;lt;"},
        {"line breaks kept, other control bytes not", std::string("a\nb\x01\x1b", 5),
         "a\nb\xef\xbf\xbd\xef\xbf\xbd"},
        {"UTF-8 kept, a stray byte replaced", "\xc3\xa9\xff", "\xc3\xa9\xef\xbf\xbd"},
    };
    for (const auto& row : cases) EXPECT_EQ(velaro::htmlText(row.text), row.html) << row.name;

    // Every text the page shows goes through the escape: the lesson, the title, scenes,
    // problems, diagnostics and the log.
    CheckOutcome outcome = didNotBuild();
    // Each field the page shows gets its own tag, so a search for that tag shows which field
    // skipped the escape.
    outcome.lesson = "<b>lesson</b>";
    outcome.title = "<i>title</i>";
    outcome.views[0].scene = "<u>scene</u>";
    outcome.views[0].problem = "<em>problem</em>";
    outcome.diagnostics[0].file = "<s>file</s>";
    outcome.diagnostics[0].message = "<q>message</q>";
    outcome.diagnostics[0].log = "</pre><script>log</script>";
    const std::string html = velaro::reportHtml(outcome, {false, false});
    // "</pre><" covers a log that tries to close its block and start markup of its own.
    for (const char* tag : {"<b>", "<i>", "<u>", "<em>", "<s>", "<q>", "<script>", "</pre><"})
        EXPECT_EQ(html.find(tag), std::string::npos) << tag << " left as markup";
    EXPECT_NE(html.find("&lt;script&gt;log&lt;/script&gt;"), std::string::npos);
}

// Reads a whole file as bytes; a file that cannot be opened gives an empty string, so the find
// checks below then fail.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

TEST(CheckReport, ReportWritesThePageAndThePicturesItLinks) {
    const velaro::test::TempFolder scratch;
    // Two pixels of three bytes each, a red one then a blue one, which is enough to write real PNG
    // files.
    const velaro::Image picture{2, 1, {255, 0, 0, 0, 0, 255}};
    CheckOutcome outcome =
        lesson({scored(0, "sphere", 0.99, true),
                unscored(1, "torus", "stopped after 2 s (the shader did not finish)")});
    outcome.error = CheckError::kStopped;
    // The second view has a reference and nothing of the learner's.
    const std::vector<velaro::ViewPictures> pictures = {{picture, picture, picture},
                                                        {picture, {}, {}}};
    std::string error;
    ASSERT_TRUE(velaro::writeReport(scratch.path(), outcome, pictures, error)) << error;

    const std::string html = readFile(scratch.path() + "/index.html");
    // Written files are named by the view number from 1 and the picture's role, and the page must
    // link each one by that exact name.
    for (const char* name : {"view-1-reference.png", "view-1-theirs.png", "view-1-difference.png",
                             "view-2-reference.png"}) {
        EXPECT_TRUE(exists(scratch.path() + "/" + name)) << name;
        EXPECT_NE(html.find(std::string("src=\"") + name + "\""), std::string::npos) << name;
    }
    for (const char* name : {"view-2-theirs.png", "view-2-difference.png"}) {
        EXPECT_FALSE(exists(scratch.path() + "/" + name)) << name;
        EXPECT_EQ(html.find(name), std::string::npos) << name << " linked but not written";
    }
    // No temporary file may be left beside the finished page.
    EXPECT_FALSE(exists(scratch.path() + "/index.html.tmp"));

    std::string missing;
    // A missing folder fails the write, and the error must name the file it could not create.
    EXPECT_FALSE(velaro::writeReport(scratch.path() + "/no/such/folder", outcome, {}, missing));
    EXPECT_NE(missing.find("no/such/folder/index.html"), std::string::npos) << missing;
}

// A field is quoted only when it holds a comma, a quote, a line break or a carriage return, or
// starts or ends with a space; quotes inside are doubled, and an empty field stays empty.
TEST(CheckReport, CsvQuotesOnlyWhatNeedsIt) {
    const struct {
        std::string text;
        const char* field;
    } cases[] = {
        {"alice", "alice"},
        {"", ""},
        {"smith, jo", "\"smith, jo\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" padded ", "\" padded \""},
        {"inner space", "inner space"},
    };
    for (const auto& row : cases) EXPECT_EQ(velaro::csvField(row.text), row.field) << row.text;
}

// One row per learner: a verdict of pass, fail or error, one score column per view, and a problem
// column filled only for errors.
TEST(CheckReport, ClassCsvHasARowALearnerWithVerdictScoresAndProblem) {
    CheckOutcome stopped =
        lesson({scored(0, "sphere", 0.99, true),
                unscored(1, "torus", "stopped after 2 s (the shader did not finish)")});
    stopped.error = CheckError::kStopped;
    stopped.errorDetail = "view 2 did not finish within 2 s";
    const std::vector<velaro::LearnerGrade> grades = {
        {"ann", lesson({scored(0, "sphere", 0.99, true), scored(1, "torus", 1.0, true)})},
        {"bo, \"the\" learner",
         lesson({scored(0, "sphere", 0.99, true), scored(1, "torus", 0.97999, false)})},
        {"cy", didNotBuild()},
        {"di", stopped},
    };
    // The second argument gives the number of view columns in the header. bo fails because
    // 0.97999, shown cut to 0.9799, did not pass; cy's views have no scores, so its cells stay
    // empty. A learner whose outcome carries an error gets "error" even when every scored view
    // passed, with the problem column filled as the text verdict's parenthesis is.
    EXPECT_EQ(velaro::classCsv(grades, 2),
              "learner,verdict,view 1,view 2,problem\n"
              "ann,pass,0.9900,1.0000,\n"
              "\"bo, \"\"the\"\" learner\",fail,0.9900,0.9799,\n"
              "cy,error,,,did not build: diffuse.frag line 12: 'nrm' : undeclared identifier\n"
              "di,error,0.9900,,stopped: view 2 did not finish within 2 s\n");
}

}  // namespace
