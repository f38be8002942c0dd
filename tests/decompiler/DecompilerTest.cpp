// From compiled bytecode to printed script: every statement shape the Flash 5 authoring tool
// compiles, the URL calls, the printer's forms and marks, and the decoder's recovery.
#include <gtest/gtest.h>

#include <random>

#include "actions/ActScript.h"
#include "decompiler/Decoder.h"
#include "decompiler/Decompile.h"
#include "decompiler/Exp.h"
#include "decompiler/ExpressionPrinter.h"
#include "decompiler/ScriptWriter.h"
#include "support/Asm.h"
#include "support/Streams.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using test::Asm;
using test::Bytes;
using test::LastLogLine;
using test::Null;
using test::Reg;
using test::Scoped;
using test::StreamPtr;
using test::Undefined;

// How the strings of a movie of version 5 read in the default code page are written.
const StringEncoding kGbk("GBK");

// A script read and decoded.
struct Decoded {
  Scoped<ActScript> script;
  Scoped<Exp> root;
  // Reads the bytes into the script and decodes that into a tree of statements below root. The
  // stream is needed only while reading.
  explicit Decoded(const Bytes& bytes) {
    StreamPtr in(bytes);
    script->ImportFrom(*in);
    DecodeScript(script.p, root.p);
  }
  // Every top-level statement printed, lines joined by line feeds.
  std::string Text(bool flash4 = false) const {
    // Sub counts from 1, so the loop runs up to and including Count. Statements are printed one by
    // one rather than through root, because printing root as a list indents them and closes blocks
    // left open.
    std::vector<std::string> lines;
    ScriptWriter w(&lines);
    for (int32_t k = 1; k <= root->Count(); ++k) PrintExpression(root->Sub(k), &w, flash4);
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
  }
};

// One row of the table: the bytecode, and the exact text it must print as.
struct Shape {
  const char* name;
  Asm code;
  const char* text;
};

// Branch targets are written as labels, so a shape can be changed without working out jump
// distances by hand. Each script goes the whole way from bytes through the decoder to the printer,
// so a failure may come from any of these steps.
TEST(Decompiler, EveryCompiledShapePrintsAsItsStatement) {
  // A conditional jump is taken when its value is true, so a compiled if negates its condition and
  // jumps over the body: x, 1, equals, not, jump to the end, play. A plain jump closing the body
  // tells the rest: forwards over more code it makes an else, back to the top it makes a while. A
  // do-while jumps back on its condition without negating it. In a for-in, a break first has to
  // empty the stack of the names left, which is the small loop at "clean".
  const Shape shapes[] = {
      {"assignment", Asm().Push({"a", 1}).Op(0x1D), "a = 1;"},
      {"if",
       Asm().Push({"x"}).Op(0x1C).Push({1}).Op(0x49).Op(0x12).If("end").Op(0x06).Label("end"),
       "if (x == 1) {\n    play();\n}"},
      {"if-else",
       Asm().Push({"x"}).Op(0x1C).Op(0x12).If("else").Op(0x06).Jump("end").Label("else").Op(0x07).Label("end"),
       "if (x) {\n    play();\n} else {\n    stop();\n }"},
      {"else-if chain",
       Asm().Push({"a"}).Op(0x1C).Op(0x12).If("else").Op(0x06).Jump("end").Label("else")
           .Push({"b"}).Op(0x1C).Op(0x12).If("end").Op(0x07).Label("end"),
       "if (a) {\n    play();\n} else if (b) {\n    stop();\n}"},
      {"while",
       Asm().Label("top").Push({"i"}).Op(0x1C).Push({10}).Op(0x48).Op(0x12).If("end")
           .Push({"i", "i"}).Op(0x1C).Op(0x50).Op(0x1D).Jump("top").Label("end"),
       "while (i < 10) {\n    i++;\n}"},
      {"do-while",
       Asm().Label("top").Op(0x06).Push({"i"}).Op(0x1C).Push({3}).Op(0x48).If("top"),
       "do {\n    play();\n} while  (i < 3);"},
      {"break and continue",
       Asm().Label("top").Push({"go"}).Op(0x1C).Op(0x12).If("end").Push({"a"}).Op(0x1C).Op(0x12).If("next")
           .Jump("end").Label("next").Jump("top").Jump("top").Label("end"),
       "while (go) {\n    if (a) {\n        break;\n    }\n    continue;\n}"},
      {"for-in",
       Asm().Push({"obj"}).Op(0x46).Label("top").StoreRegister(0).Push({Null{}}).Op(0x49).If("end")
           .Push({"k", Reg{0}}).Op(0x1D).Op(0x06).Jump("top").Label("end"),
       "for (k in obj) {\n    play();\n}"},
      {"for-in with var and a break",
       Asm().Push({"obj"}).Op(0x46).Label("top").StoreRegister(0).Push({Null{}}).Op(0x49).If("end")
           .Push({"k", Reg{0}}).Op(0x3C).Jump("clean").Jump("top")
           .Label("clean").Push({Null{}}).Op(0x49).Op(0x12).If("clean").Label("end"),
       "for (var k in obj) {\n    break;\n}"},
      {"conditional expression",
       Asm().Push({"x", "c"}).Op(0x1C).If("yes").Push({2}).Jump("end").Label("yes").Push({1}).Label("end").Op(0x1D),
       "x = c ? (1) : (2);"},
      {"logical or",
       Asm().Push({"x", "a"}).Op(0x1C).Op(0x4C).If("end").Op(0x17).Push({"b"}).Op(0x1C).Label("end").Op(0x1D),
       "x = a || (b);"},
      {"logical and",
       Asm().Push({"x", "a"}).Op(0x1C).Op(0x4C).Op(0x12).If("end").Op(0x17).Push({"b"}).Op(0x1C).Label("end")
           .Op(0x1D),
       "x = a && (b);"},
      {"tell target",
       Asm().SetTarget("mc").Op(0x06).SetTarget(""),
       "tellTarget (\"mc\") {\n    play();\n};"},
      {"with",
       Asm().Push({"o"}).Op(0x1C).With("end").Op(0x06).Label("end"),
       "with (o) {\n    play();\n}"},
      {"function",
       Asm().Function("f", {"a", "b"}, "end").Push({"a"}).Op(0x1C).Op(0x3E).Label("end"),
       "function f (a, b) {\n    return (a);\n}"},
      {"function literal",
       Asm().Push({"g"}).Function("", {}, "end").Op(0x06).Label("end").Op(0x1D),
       "g = function  () {\n    play();\n};"},
      {"frame loaded",
       Asm().WaitForFrame(4, "end").Op(0x06).Label("end"),
       "ifFrameLoaded (5) {\n    play();\n}"},
      {"frame loaded by expression",
       Asm().Push({"n"}).Op(0x1C).WaitForFrame2("end").Op(0x06).Label("end"),
       "ifFrameLoaded (n) {\n    play();\n}"},
      {"post-increment used as a statement",
       Asm().Push({"x"}).Op(0x1C).Push({"x", "x"}).Op(0x1C).Op(0x50).Op(0x1D).Op(0x17),
       "x++;"},
      {"assignment used as a value",
       Asm().Push({"a", "b", 5}).StoreRegister(0).Op(0x1D).Push({Reg{0}}).Op(0x1D),
       "a = (b = 5);"},
      {"pre-increment used as a value",
       Asm().Push({"a", "i", "i"}).Op(0x1C).Op(0x50).StoreRegister(1).Op(0x1D).Push({Reg{1}}).Op(0x1D),
       "a = ++i;"},
      {"go to and play", Asm().GotoFrame(9).Op(0x06), "gotoAndPlay (10);"},
      {"go to a label", Asm().GotoLabel("intro"), "gotoAndStop (\"intro\");"},
      {"member call", Asm().Push({"x", 1, 1, "m"}).Op(0x1C).Push({"go"}).Op(0x52).Op(0x1D), "x = m.go(1);"},
      {"function call", Asm().Push({"x", 2, 1, 2, "f"}).Op(0x3D).Op(0x1D), "x = f(1, 2);"},
      {"new object", Asm().Push({"d", 0, "Date"}).Op(0x40).Op(0x1D), "d = new Date ();"},
      {"array and object literals",
       Asm().Push({"a", 2, 1, 2}).Op(0x42).Op(0x1D).Push({"o", "k", 3, 1}).Op(0x43).Op(0x1D),
       "a = [1, 2];\no = {k:3};"},
      {"member assignment", Asm().Push({"o"}).Op(0x1C).Push({"p", 4}).Op(0x4F), "o.p = 4;"},
      {"property", Asm().Push({"", 0, 5}).Op(0x23).Push({"y", "", 1}).Op(0x22).Op(0x1D), "_x  = 5;\ny = _y;"},
      {"duplicate", Asm().Push({"a", "b", 16385}).Op(0x24), "duplicateMovieClip (\"a\", \"b\", 1);"},
      {"negation and bitwise not",
       Asm().Push({"a", 0, "b"}).Op(0x1C).Op(0x0B).Op(0x1D).Push({"c", "d"}).Op(0x1C).Push({4294967295.0}).Op(0x62)
           .Op(0x1D),
       "a = -b;\nc = ~d;"},
      {"trace", Asm().Push({"hi"}).Op(0x26), "trace (\"hi\");"},
      {"not popped", Asm().Push({1, 2}).Op(0x47), "(1 + 2);//not popped"},
      {"unknown action", Asm().Push({1}).Rec(0x89, {1}).Op(0x17), "//Unknown_ActID(137)\n1;"},
      {"try, catch and finally",
       Asm().Try(3, "e", "t", "c", "f").Op(0x06).Jump("c").Label("t").Op(0x07).Label("c").Op(0x04).Label("f"),
       "try {\n    play();\n} catch (e) {\n    stop();\n} finally {\n    nextFrame();\n}"},
      {"try and finally", Asm().Try(2, "", "t", "t", "f").Op(0x06).Label("t").Op(0x07).Label("f"),
       "try {\n    play();\n} finally {\n    stop();\n}"},
      {"function with registers",
       Asm().Function2("f", {{1, "a"}, {0, "b"}}, "end").Push({"b"}).Op(0x1C).Op(0x3E).Label("end"),
       "function f (a, b) {\n    return (b);\n}"},
      {"a parameter in a register",
       Asm().Function2("f", {{3, "url"}}, "end").Push({Reg{3}, "_blank"}).GetUrl2(0).Label("end"),
       "function f (url) {\n    getURL (url, \"_blank\");\n}"},
      {"preloaded this and _root",
       Asm().Function2("g", {}, "end", 0x0041).Push({Reg{1}}).Op(0x26).Push({Reg{2}, "x"}).Op(0x4E).Op(0x26).Label("end"),
       "function g () {\n    trace (this);\n    trace (_root.x);\n}"},
      {"a register stored once and popped",
       Asm().Push({"http://a/"}).StoreRegister(1).Op(0x17).Push({Reg{1}, ""}).GetUrl2(0),
       "r:1 = \"http://a/\";\ngetURL (\"http://a/\");"},
      {"a register stored twice",
       Asm().Push({1}).StoreRegister(3).Op(0x17).Push({2}).StoreRegister(3).Op(0x17).Push({"n", Reg{3}}).Op(0x1D),
       "r:3 = 1;\nr:3 = 2;\nn = r:3;"},
      {"a register never stored", Asm().Push({"x", Reg{5}}).Op(0x1D), "x = r:5;"},
      // A class as compilers write it: the constructor is stored in a register for the
      // prototype and assigned at once; it prints once, and its body pops from a stack of its own.
      {"a class's constructor kept in a register",
       Asm().Push({"_global"}).Op(0x1C).Push({"C"}).Function2("", {}, "end").Op(0x17).Push({"u", "_blank"}).GetUrl2(0)
           .Label("end").StoreRegister(1).Op(0x4F).Push({Reg{1}, "prototype"}).Op(0x4E).StoreRegister(2).Op(0x17),
       "_global.C = r:1 = function  () {\n    ;\n    getURL (\"u\", \"_blank\");\n};\nr:2 = r:1.prototype;"},
      {"delete with the name alone", Asm().Push({"o"}).Op(0x3A).Op(0x17), "delete o;"},
      {"a function's registers are its own",
       Asm().Push({"v"}).StoreRegister(1).Op(0x17).Function("h", {}, "end").Push({Reg{1}}).Op(0x26).Label("end"),
       "r:1 = \"v\";\nfunction h () {\n    trace (r:1);\n}"},
      {"comparisons of version 6",
       Asm().Push({"x", "a"}).Op(0x1C).Push({"b"}).Op(0x1C).Op(0x66).Op(0x1D)
           .Push({"y", "a"}).Op(0x1C).Push({"b"}).Op(0x1C).Op(0x67).Op(0x12).Op(0x1D)
           .Push({"z", "o"}).Op(0x1C).Push({"C"}).Op(0x1C).Op(0x54).Op(0x1D),
       "x = a === b;\ny = a <= b;\nz = o instanceof C;"},
      {"throw, extends and cast",
       Asm().Push({"e"}).Op(0x1C).Op(0x2A).Push({"B"}).Op(0x1C).Push({"A"}).Op(0x1C).Op(0x69)
           .Push({"t", "T"}).Op(0x1C).Push({"v"}).Op(0x1C).Op(0x2B).Op(0x1D),
       "throw e;\nB extends A;\nt = T(v);"},
  };
  // Some numbers differ between bytecode and text. Frames count from 0 in the code and from 1 in
  // the script, so frame 9 prints as 10 and a wait for frame 4 as 5. Depths are stored 16384
  // higher, so 16385 prints as 1. A play right after a jump to a frame is not a statement of its
  // own: it turns gotoAndStop into gotoAndPlay.
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    // Registers print in three ways. One that was stored once with a plain value prints as that
    // value where it is read, so the URL shows up in getURL. One that was stored twice, or never,
    // prints as r:3 or r:5, since no single value is known. Parameters and preloaded registers
    // print by name. A function has registers of its own: r:1 inside h does not take the "v"
    // stored outside.
    Decoded d(s.code.Build());
    // The comparison is exact, blanks included: the two spaces in "while  (" and "function  ()"
    // and the one before the last brace of if-else are part of the expected form.
    EXPECT_EQ(d.Text(), s.text);
  }
}

TEST(Decompiler, Flash4FormsOfStringsAndOperators) {
  // The same tree is printed twice, so the two forms differ only in the printer. In the Flash 4
  // form the string "1" loses its quotes because it reads as a number, "y" keeps them, and joining
  // strings is written add instead of +.
  Decoded d(Asm().Push({"a", "1"}).Op(0x1D).Push({"b", "x"}).Op(0x1C).Push({"y"}).Op(0x21).Op(0x1D).Build());
  EXPECT_EQ(d.Text(false), "a = \"1\";\nb = x + \"y\";");
  EXPECT_EQ(d.Text(true), "a = 1;\nb = x add \"y\";");
}

TEST(Decompiler, StringsAndNames) {
  Decoded d(Asm()
                .Push({"s", "q\"\t\x01"})
                .Op(0x1D)
                .Push({"_level0/clip:y"})
                .Op(0x1C)
                .Op(0x17)
                .Push({"../:n"})
                .Op(0x1C)
                .Op(0x17)
                .Push({"_root.x"})
                .Op(0x1C)
                .Op(0x17)
                .Push({7})
                .Op(0x1C)
                .Op(0x17)
                .Push({"nl", "\n"})
                .Op(0x1D)
                .Build());
  // A variable name that the script could not write plainly goes through eval: "_root.x" read as
  // one name is not the member x of _root, and 7 is no name at all. Slash paths with a colon are
  // legal names and print as they are. A string that is a single line feed has its own word,
  // newline, while other control characters are escaped.
  EXPECT_EQ(d.Text(),
            "s = \"q\\\"\\t\\x01\";\n_level0/clip:y;\n../:n;\neval (\"_root.x\");\neval (7);\nnl = newline;");
}

TEST(Decompiler, DecodingRecovery) {
  // An if whose link is not in the script: only its condition.
  Decoded lone(Asm().Push({"c"}).Op(0x1C).If("nowhere").Label("nowhere").Build());
  EXPECT_EQ(lone.root->Count(), 2);
  // Missing operands become placeholders.
  Decoded missing(Asm().Op(0x1D).Build());
  // The assignment finds nothing on the stack, so placeholders stand in for its operands and
  // decoding goes on. The log must be read before anything else writes to it.
  EXPECT_EQ(LastLogLine(), "Exp.Push:creating dummy expression. [Warning]");
  EXPECT_EQ(missing.Text(), ";");
  // A jump outside every loop.
  Decoded jump(Asm().Jump("x").Label("x").Build());
  // The jump fits neither break nor continue, so it stays in the tree as a statement of kind -1
  // instead of being dropped.
  EXPECT_EQ(jump.root->Sub(1)->Kind, -1);
  // Null arguments.
  DecodeScript(nullptr, nullptr);
  EXPECT_EQ(LastLogLine(), "DecodeScript:invalid parameters. [Warning]");
}

TEST(Decompiler, TellTargetRepairAndUnclosedBlocks) {
  // An empty target normally ends a tellTarget. With none open it is taken for the start of one,
  // and the play that follows falls inside it.
  Decoded end(Asm().SetTarget("").Op(0x06).Build());
  EXPECT_EQ(end.root->Sub(1)->Kind, Kind_TellTargetBegin);
  // No closing brace, as Text prints the statements singly and the block never ended.
  EXPECT_EQ(end.Text(), "tellTarget (\"\") {\n    play();");
  // Inside a list the unclosed block is closed when the list ends.
  std::vector<std::string> lines;
  ScriptWriter w(&lines);
  PrintExpression(end.root.p, &w, false);
  EXPECT_EQ(lines.back(), "    }");
}

// URL calls as the authoring tool compiles them, with their one-line texts.
TEST(Decompiler, UrlCallsInEveryForm) {
  struct Case {
    const char* name;
    Asm code;
    const char* line;
  };
  // The target "_level1" makes a loadMovieNum with level 1, and with an empty URL an
  // unloadMovieNum; the match is case-sensitive. In the flags of GetUrl2 the low bits are the
  // method (1 GET, 2 POST), 0x40 means the target is a clip and 0x80 loads variables, so 0x41
  // prints as loadMovie with "GET". An empty target is still printed before "POST", since the
  // method is the third argument. Prefixes such as fscommand: and print: are also found when the
  // URL is joined at run time.
  const Case cases[] = {
      {"getURL", Asm().GetUrl("http://a/", "_blank"), "getURL (\"http://a/\", \"_blank\");"},
      {"getURL without target", Asm().GetUrl("http://a/", ""), "getURL (\"http://a/\");"},
      {"fscommand", Asm().GetUrl("FSCommand:quit", ""), "fscommand (\"quit\");"},
      {"fscommand with argument", Asm().GetUrl("fscommand:show", "true"), "fscommand (\"show\", \"true\");"},
      {"loadMovieNum", Asm().GetUrl("intro.swf", "_level1"), "loadMovieNum (\"intro.swf\", 1);"},
      {"unloadMovieNum", Asm().GetUrl("", "_level1"), "unloadMovieNum (1);"},
      {"a capital L is no level", Asm().GetUrl("a.swf", "_Level1"), "getURL (\"a.swf\", \"_Level1\");"},
      {"getURL computed", Asm().Push({"u"}).Op(0x1C).Push({"_self"}).GetUrl2(0), "getURL (u, \"_self\");"},
      {"getURL POST with empty target", Asm().Push({"u", ""}).GetUrl2(2), "getURL (\"u\", \"\", \"POST\");"},
      {"loadMovieNum computed", Asm().Push({"intro.swf", "_level2"}).GetUrl2(0), "loadMovieNum (\"intro.swf\", 2);"},
      {"unloadMovieNum computed", Asm().Push({"", "_level2"}).GetUrl2(0), "unloadMovieNum (2);"},
      {"loadMovie into a clip", Asm().Push({"a.swf", "mc"}).GetUrl2(0x41), "loadMovie (\"a.swf\", \"mc\", \"GET\");"},
      {"unloadMovie", Asm().Push({"", "mc"}).GetUrl2(0x40), "unloadMovie (\"mc\");"},
      {"loadVariables", Asm().Push({"v.txt", "mc"}).GetUrl2(0xC0), "loadVariables (\"v.txt\", \"mc\");"},
      {"loadVariablesNum", Asm().Push({"v.txt", "_level0"}).GetUrl2(0x80), "loadVariablesNum (\"v.txt\", 0);"},
      {"level by concatenation",
       Asm().Push({"a.swf", "_level"}).Push({"n"}).Op(0x1C).Op(0x21).GetUrl2(0), "loadMovieNum (\"a.swf\", n);"},
      {"fscommand computed", Asm().Push({"fscommand:quit", ""}).GetUrl2(0), "fscommand (\"quit\");"},
      {"fscommand by concatenation",
       Asm().Push({"fscommand:"}).Push({"c"}).Op(0x1C).Op(0x21).Push({"x"}).GetUrl2(0), "fscommand (c, \"x\");"},
      {"printNum", Asm().Push({"print:#bframe", "_level0"}).GetUrl2(0), "printNum (0, \"bframe\");"},
      {"print", Asm().Push({"print:", "mc"}).GetUrl2(0), "print (\"mc\", \"bmovie\");"},
      {"printAsBitmap", Asm().Push({"printasbitmap:#bmax", "mc"}).GetUrl2(0), "printAsBitmap (\"mc\", \"bmax\");"},
      {"printAsBitmapNum", Asm().Push({"printasbitmap:", "_level3"}).GetUrl2(0), "printAsBitmapNum (3, \"bmovie\");"},
      {"a number as URL", Asm().Push({"12", ""}).GetUrl2(0), "getURL (12);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d(c.code.Build());
    ASSERT_GE(d.root->Count(), 1);
    // The call is the last statement of its script. The ASSERT above matters because Sub counts
    // from 1, so an empty tree has nothing to give here.
    const Exp* call = d.root->Sub(d.root->Count());
    EXPECT_EQ(ActionLineText(call, kGbk), c.line);
  }
  // Covers all the cases together: not one of them may log an error.
  EXPECT_EQ(ErrorCount(), 0);
}

TEST(Decompiler, TheFrontEndsForms) {
  // The digits in quotes show which form is used: version 5 keeps the quotes, version 4 drops
  // them, and ActionLineText writes them like version 4.
  Decoded d(Asm().Push({"12", ""}).GetUrl2(0).Build());
  const Exp* call = d.root->Sub(1);
  std::vector<std::string> five, four;
  DecompileTo(call, &five, 5, kGbk);
  DecompileTo(call, &four, 4, kGbk);
  EXPECT_EQ(five, std::vector<std::string>{"getURL (\"12\");"});
  EXPECT_EQ(four, std::vector<std::string>{"getURL (12);"});

  // Colours: a run starts where the colour changes; positions count the box's characters.
  RichText box;
  // A line already in the box shows that the text is appended and that positions count from the
  // start of the box, not of the new text.
  box.Lines = {"x"};
  DecompileTo(call, &box, true, 5, kGbk);
  EXPECT_EQ(box.Lines, (std::vector<std::string>{"x", "getURL (\"12\");"}));
  // Each run is start, length and colour. "x" and its line end take positions 0 and 1, so getURL
  // starts at 2 with 6 characters; the blank and bracket follow at 8, the quoted 12 at 10 with 4.
  // The last run starts at 14 and has length 3, as the line end counts with the bracket and
  // semicolon.
  EXPECT_EQ(box.Runs, (std::vector<ColourRun>{{2, 6, kBlue}, {8, 2, kBlack}, {10, 4, kGrey}, {14, 3, kBlack}}));
  RichText plain;
  DecompileTo(call, &plain, false, 5, kGbk);
  EXPECT_TRUE(plain.Runs.empty());

  // A function literal keeps its line breaks.
  Decoded literal(Asm().Push({"g"}).Function("", {}, "end").Op(0x06).Label("end").Op(0x1D).Build());
  // Line breaks inside the one-line text are carriage return and line feed, unlike the bare line
  // feeds Text puts between lines.
  EXPECT_EQ(ActionLineText(literal.root->Sub(literal.root->Count()), kGbk), "g = function  () {\r\n    play();\r\n};");
  // A null expression gives an empty text and a warning.
  EXPECT_EQ(ActionLineText(nullptr, kGbk), "");
  EXPECT_EQ(LastLogLine(), "PrintExpression:invalid parameters. [Warning]");
}

TEST(Decompiler, MovieStringsAreShownInTheMoviesEncoding) {
  // "中" in GBK, in a movie of version 5.
  Decoded d(Asm().GetUrl("\xD6\xD0.swf", "").Build());
  // The two GBK bytes D6 D0 are one character, which comes out as the three UTF-8 bytes E4 B8 AD.
  EXPECT_EQ(ActionLineText(d.root->Sub(1), kGbk), "getURL (\"\xE4\xB8\xAD.swf\");");
  Decoded bad(Asm().GetUrl("\xFF.swf", "").Build());
  // FF starts no character in GBK, so it is printed as a visible escape and the rest of the string
  // is kept.
  EXPECT_EQ(ActionLineText(bad.root->Sub(1), kGbk), "getURL (\"\\xFF.swf\");");
}

// Random but well-formed scripts: decoding and printing never fail, crash or leak.
TEST(Decompiler, RandomScriptsNeverBreakTheDecoderOrThePrinter) {
  // Decoding odd scripts may ask a question, and nobody is there to answer it. The answer is set
  // again after each round so that every script starts with one waiting.
  test::Prompts().script = {Answer::YesToAll};
  // The fixed seed gives the same 2000 scripts in every run, so a failure can be repeated. Plain
  // remainders are used because the results of the standard distributions differ between
  // libraries.
  std::mt19937 random(12345);
  const uint8_t ops[] = {0x06, 0x07, 0x0A, 0x0B, 0x0E, 0x12, 0x17, 0x1C, 0x1D, 0x20, 0x21, 0x22, 0x23, 0x24,
                         0x26, 0x27, 0x3D, 0x3C, 0x40, 0x42, 0x43, 0x46, 0x47, 0x49, 0x4C, 0x4D, 0x4E, 0x4F,
                         0x50, 0x52, 0x53, 0x3E, 0x89, 0x2A, 0x2B, 0x2C, 0x54, 0x55, 0x66, 0x67, 0x68, 0x69};
  for (int round = 0; round < 2000; ++round) {
    Asm code;
    const int n = 1 + static_cast<int>(random() % 40);
    std::vector<std::string> labels;
    // There is one label more than there are actions: L0 to Ln-1 stand before the actions and Ln
    // after the last, so a branch may lead anywhere, backwards or to the end.
    for (int k = 0; k <= n; ++k) labels.push_back(std::string("L").append(std::to_string(k)));
    for (int k = 0; k < n; ++k) {
      code.Label(labels[static_cast<size_t>(k)]);
      // Drawn for every action, even one that does not branch. Adding or removing a draw changes
      // all the scripts after it.
      const std::string target = labels[random() % labels.size()];
      // Six kinds take one ninth each, and the remaining three ninths go to a plain action from
      // the list. Few names and registers are used, so that stores and reads meet often.
      switch (random() % 9) {
        case 0: code.Push({static_cast<int32_t>(random() % 5)}); break;
        case 1: code.Push({std::string("v").append(std::to_string(random() % 3))}); break;
        case 2: code.If(target); break;
        case 3: code.Jump(target); break;
        case 4: code.StoreRegister(static_cast<uint8_t>(random() % 3)).Push({Reg{static_cast<uint8_t>(random() % 3)}}); break;
        case 5: code.Push({Null{}, Undefined{}, true}); break;
        default: code.Op(ops[random() % std::size(ops)]); break;
      }
    }
    // Without this last label a branch to Ln would have no target.
    code.Label(labels.back());
    Decoded d(code.Build());
    // Nothing is compared: the round passes if both forms of every statement print without a
    // crash.
    for (int32_t k = 1; k <= d.root->Count(); ++k) {
      std::string line = ActionLineText(d.root->Sub(k), kGbk);
      RichText box;
      DecompileTo(d.root->Sub(k), &box, true, 5, kGbk);
    }
    // Errors are expected here and must not add up over the rounds or reach the next test.
    ResetErrors();
    test::Prompts().script = {Answer::YesToAll};
  }
}

}  // namespace
}  // namespace lf
