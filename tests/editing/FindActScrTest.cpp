// The URL action finder: locations, the calls it finds, their data, and the three changes.
#include "editing/ReplaceText.h"
#include "editing/UrlCalls.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actions/ActIDs.h"
#include "actions/ActScript.h"
#include "actions/ActionTags.h"
#include "actions/FieldActions.h"
#include "actions/ListActions.h"
#include "chartags/ButtonTags.h"
#include "decompiler/Decoder.h"
#include "decompiler/Decompile.h"
#include "decompiler/Exp.h"
#include "movie/Dict.h"
#include "support/Asm.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "timeline/ClipActions.h"
#include "timeline/DisplayTags.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"

namespace lf {
namespace {

using namespace test;

// A movie with the scripts as DoActions of its first frame, read and searched.
struct Found {
  Scoped<SwfMovie> flash;
  mutable std::vector<UrlCallRow> items;
  explicit Found(const Bytes& movie) {
    ImportBytes(*flash, movie);
    items = FindUrlActs(flash.p);
  }
  UrlCallRow* Item(int32_t no) const { return &items.at(static_cast<size_t>(no - 1)); }
  std::vector<std::string> Data(int32_t no) const {
    std::vector<std::string> out;
    for (const UrlDatumRow& d : UrlDataOf(Item(no)->Exp.get())) out.push_back(std::to_string(d.Argument) + ":" + UrlDataText(&d));
    return out;
  }
};

// The script becomes the first tag of the only frame, so its calls are located at "Frame 1" and
// FrameAt(1)->TagAt(1) reaches it.
Bytes MovieWith(const Bytes& script) { return SwfBuilder().Raw(DoAction(script)).ShowFrame().End().Build(); }

TEST(FindUrlActs, WhatIsAUrlCall) {
  Found none(SwfBuilder().ShowFrame().End().Build());
  EXPECT_EQ(none.items.size(), 0);

  Found found(MovieWith(Asm()
                            .GetUrl("http://a/", "_top")
                            .Push({"_blank", "u", 2, "mc"}).Op(0x1C).Push({"GETURL"}).Op(0x52).Op(0x17)
                            .Push({0, "mc"}).Op(0x1C).Push({"gotoAndPlay"}).Op(0x52).Op(0x17)
                            .Push({0, "mc"}).Op(0x1C).Push({"m"}).Op(0x1C).Op(0x52).Op(0x17)
                            // a URL call inside the arguments of another
                            .Push({"u", 1, "mc2"}).Op(0x1C).Push({"getURL"}).Op(0x52)
                            .Push({1, "mc"}).Op(0x1C).Push({"load"}).Op(0x52).Op(0x17)
                            .Build()));
  ASSERT_EQ(found.items.size(), 3);
  EXPECT_EQ(UrlActText(found.Item(1)), "getURL (\"http://a/\", \"_top\");");
  EXPECT_EQ(found.Data(1), (std::vector<std::string>{"0:http://a/", "1:_top"}));
  EXPECT_EQ(found.Data(2), (std::vector<std::string>{"3:GETURL", "3:mc", "0:u", "1:_blank"}));
  EXPECT_EQ(LocationText(&found.Item(1)->Location), "Frame 1");
  EXPECT_EQ(UrlActImage(found.Item(1)), 19);
}

// Each datum's role comes from the call's signature (0 url, 1 target, 2 method, 3 other, 4 host,
// 5 port); a connection's name reaches no address.
TEST(FindUrlActs, TheFetchingMethodsOfLaterVersionsAndTheRolesOfTheirData) {
  struct Case {
    const char* method;
    std::vector<PushValue> args;        // the last is the first argument
    std::vector<std::string> expected;  // data that must be among the call's; empty: not a URL call
  };
  const Case cases[] = {
      {"loadClip", {"_root.holder", "a.swf"}, {"0:a.swf", "1:_root.holder"}},
      {"loadSound", {true, "a.mp3"}, {"0:a.mp3", "3:true"}},
      {"connect", {"rtmp://media/app"}, {"0:rtmp://media/app"}},
      {"connect", {Null{}}, {}},
      {"connect", {8080, "host"}, {"4:host", "5:8080"}},
      {"connect", {"_localConnectionName"}, {}},
      {"send", {"update", "lc_name"}, {}},
      {"send", {"POST", "_blank", "submit.php"}, {"0:submit.php", "1:_blank", "2:POST"}},
      {"sendAndLoad", {"POST", "reply", "http://x/a.php"}, {"0:http://x/a.php", "3:reply", "2:POST"}},
      {"play", {"clip.flv"}, {"0:clip.flv"}},
      {"play", {}, {}},
      {"loadPolicyFile", {"http://x/crossdomain.xml"}, {"0:http://x/crossdomain.xml"}},
      {"allowDomain", {"example.com"}, {"4:example.com"}},
      {"download", {"name.zip", "http://x/file.zip"}, {"0:http://x/file.zip", "3:name.zip"}},
      {"upload", {"http://x/up.php"}, {"0:http://x/up.php"}},
      {"gotoAndPlay", {"a.swf"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " with " + std::to_string(c.args.size()));
    Asm code;
    for (const PushValue& v : c.args) code.Push({v});
    code.Push({static_cast<int>(c.args.size()), "o"}).Op(0x1C).Push({c.method}).Op(0x52).Op(0x17);
    Found found(MovieWith(code.Build()));
    ASSERT_EQ(found.items.size(), c.expected.empty() ? 0 : 1);
    if (c.expected.empty()) continue;
    const auto data = found.Data(1);
    EXPECT_EQ(data.front(), "3:" + std::string(c.method));  // the method's name is no address
    for (const std::string& datum : c.expected)
      EXPECT_NE(std::find(data.begin(), data.end(), datum), data.end()) << datum;
  }
}

// A site that moves rewrites where its calls go: addresses, targets and hosts, never a port or a
// streaming flag.
TEST(FindUrlActs, ReplaceRewritesTheAddressesTargetsAndHosts) {
  Scoped<SwfMovie> flash;
  ImportBytes(*flash, MovieWith(Asm()
                                    .Push({"old.example", 1, "System.security"}).Op(0x1C)
                                    .Push({"allowDomain"}).Op(0x52).Op(0x17)
                                    .Push({8080, "old.example", 2, "socket"}).Op(0x1C)
                                    .Push({"connect"}).Op(0x52).Op(0x17)
                                    .Push({true, "http://old.example/a.mp3", 2, "snd"}).Op(0x1C)
                                    .Push({"loadSound"}).Op(0x52).Op(0x17)
                                    .Build()));
  std::string error;
  const auto rewrite = TextReplacement::Make("old.example", "new.example", false, error);
  ASSERT_TRUE(rewrite);
  const auto changes = ReplaceInUrlData(*flash, *rewrite, false);
  std::vector<std::string> made;
  for (const TextChange& c : changes) made.push_back(c.Datum + " " + c.New);
  EXPECT_EQ(made, (std::vector<std::string>{"1.3 new.example", "2.3 new.example", "3.3 http://new.example/a.mp3"}));
}

// A variable's name inside an address is no part of it: loadMovie(updateSWF) names a variable.
TEST(FindUrlActs, NamesOfVariablesInsideAnAddressAreOther) {
  Found found(MovieWith(Asm()
                            .Push({"base"}).Op(0x1C).Push({".swf"}).Op(0x47)  // base + ".swf"
                            .Push({1, "mc"}).Op(0x1C).Push({"loadMovie"}).Op(0x52).Op(0x17)
                            .Build()));
  ASSERT_EQ(found.items.size(), 1);
  EXPECT_EQ(found.Data(1), (std::vector<std::string>{"3:loadMovie", "3:mc", "3:base", "0:.swf"}));
}

TEST(FindUrlActs, UrlsHeldInRegistersAreListedByNameOrValue) {
  // A DefineFunction2 whose parameter is the URL of a getURL and of a loadClip, then a URL
  // stored in a register once and used by a getURL.
  Found found(MovieWith(Asm()
                            .Function2("open", {{1, "url"}}, "end")
                            .Push({Reg{1}, ""}).GetUrl2(0)
                            .Push({"_root.holder", Reg{1}, 2, "mcl"}).Op(0x1C).Push({"loadClip"}).Op(0x52).Op(0x17)
                            .Label("end")
                            .Push({"http://old.example.com/"}).StoreRegister(2).Op(0x17)
                            .Push({Reg{2}, "_self"}).GetUrl2(0)
                            .Build()));
  ASSERT_EQ(found.items.size(), 3);
  EXPECT_EQ(UrlActText(found.Item(1)), "getURL (url);");
  EXPECT_EQ(UrlActText(found.Item(2)), "mcl.loadClip(url, \"_root.holder\")");
  EXPECT_EQ(found.Data(1), (std::vector<std::string>{"1:", "2:不发送"}));  // the parameter is no datum
  EXPECT_EQ(UrlActText(found.Item(3)), "getURL (\"http://old.example.com/\", \"_self\");");
  std::vector<UrlDatumRow> data = UrlDataOf(found.Item(3)->Exp.get());
  auto* url = &data[0];
  ASSERT_EQ(url->Argument, UrlArg_Url);
  EXPECT_TRUE(CanTypeUrlDatum(url));
  EXPECT_TRUE(SetUrlDatum(url, "https://new.example.org/"));
  // The change reached the pushed value in the script.
  const std::vector<UrlCallRow> again = FindUrlActs(found.flash.p);
  EXPECT_EQ(UrlActText(&again[2]), "getURL (\"https://new.example.org/\", \"_self\");");
}

// Button 3 with three conditions and a clip action on a placement of the missing symbol 77, each
// with a getURL of "http://b/".
Bytes ButtonAndClipMovie() {
  // The same script serves the clip action and the three conditions, so the tests tell the four
  // calls apart by their locations alone.
  const Bytes script = Asm().GetUrl("http://b/", "").Build();
  Bytes conditions;
  // The event words of the three conditions: release, press, and a key press whose key code 14
  // sits above the low nine bits. Code 14 is the Up arrow, shown as "<Up>" in the locations.
  const uint16_t words[] = {0x0008, 0x0004, 14 << 9};
  // A condition starts with the distance to the next one: two bytes for the distance itself, two
  // for the event word, then the script, hence size + 4. The last condition carries 0 to end the
  // chain.
  for (int k = 0; k < 3; ++k)
    conditions = Cat({conditions, U16(k == 2 ? 0 : static_cast<uint16_t>(script.size() + 4)), U16(words[k]), script});
  // The second U16(3) is the distance from that field to the conditions: its own two bytes plus
  // the single zero byte that ends an empty list of button characters. Adding a character record
  // would mean raising it.
  const Bytes button = TagBytes(34, Cat({U16(3), {0}, U16(3), {0}, conditions}));
  // The clip actions use 16-bit event words: a reserved word, the union of all events, one record
  // of event, script length and script, then a zero word that ends the records.
  const Bytes clip = Cat({U16(0), U16(0x0004), U16(0x0004), U32(static_cast<uint32_t>(script.size())), script, U16(0)});
  // The button is placed at depth 1. The second placement, at depth 2, names character 77, which
  // no tag defines. Tests fetch these by position: the button is the only character, and the
  // placements are tags 1 and 2 of the frame.
  return SwfBuilder()
      .Raw(button)
      .Raw(PlaceObject(3, 1))
      .Raw(PlaceObject2(0x82, 2, Cat({U16(77), clip})))
      .ShowFrame()
      .End()
      .Build();
}

TEST(FindUrlActs, ButtonConditionsAndClipActionsOnMissingCharacters) {
  Found found(ButtonAndClipMovie());
  ASSERT_EQ(found.items.size(), 4);
  EXPECT_EQ(LocationText(&found.Item(1)->Location), "Frame 1, ClipAction for Symbol ?77, on unload");
  EXPECT_EQ(LocationText(&found.Item(2)->Location), "Button 3, on release");
  EXPECT_EQ(LocationText(&found.Item(3)->Location), "Button 3, on press");
  EXPECT_EQ(LocationText(&found.Item(4)->Location), "Button 3, on keyPress \"<Up>\"");
  EXPECT_EQ(UrlActImage(found.Item(2)), 8);
}

TEST(FindUrlActs, EditingData) {
  Found found(MovieWith(Asm().Push({1.25, "_self"}).GetUrl2(0xC3).Push({"u", 7}).GetUrl2(0).Build()));
  std::vector<UrlDatumRow> data = UrlDataOf(found.Item(1)->Exp.get());
  auto* url = &data[0];
  auto* method = &data[2];
  EXPECT_EQ(UrlDataText(method), "?GET+POST?");
  SetSendMethod(method, 2);
  EXPECT_EQ(*method->Method, 0xC2);
  EXPECT_TRUE(SetUrlDatum(method, "发送使用 GET"));
  EXPECT_EQ(*method->Method, 0xC1);
  EXPECT_TRUE(SetUrlDatum(url, "1.5"));
  EXPECT_EQ(static_cast<PushAct*>(url->Node->Act)->Item(1)->PushType, PushType_Double);
  EXPECT_EQ(UrlDataText(url), "1.5");
  EXPECT_TRUE(SetUrlDatum(url, "abc"));
  EXPECT_EQ(static_cast<PushAct*>(url->Node->Act)->Item(1)->PushType, PushType_String);
  EXPECT_EQ(UrlDataText(url), "abc");
  // An integer takes whole numbers only.
  std::vector<UrlDatumRow> second = UrlDataOf(found.Item(2)->Exp.get());
  auto* target = &second[1];
  EXPECT_TRUE(SetUrlDatum(target, "2.5"));
  EXPECT_EQ(UrlDataText(target), "2.5");
  EXPECT_EQ(static_cast<PushAct*>(target->Node->Act)->Item(2)->PushType, PushType_String);
  // A typed NUL would end the string in the file and cut the action short: refused.
  EXPECT_FALSE(SetUrlDatumTyped(url, std::string("a\0b", 3), StringEncoding(kDefaultCodePage)));
  EXPECT_EQ(UrlDataText(url), "abc");
}

TEST(FindUrlActs, DisablingKeepsTheStackAndTheBranches) {
  // A jump to the call: after disabling, it lands on the first Pop.
  const Bytes script = Asm()
                           .Jump("call")
                           .Op(0x07)
                           .Label("call")
                           .Push({"u", "w", 2, "mc"})
                           .Op(0x1C)
                           .Push({"getURL"})
                           .Op(0x52)
                           .Op(0x17)
                           .Build();
  Found found(MovieWith(script));
  ASSERT_EQ(found.items.size(), 1);
  DisableUrlAct(found.Item(1));
  auto* action = static_cast<DoActionTag*>(found.flash->Frames->FrameAt(1)->TagAt(1));
  ActScript& s = *action->Script();
  // Jump, stop, push, getVariable, push, then five pops and a push of undefined.
  ASSERT_EQ(s.Count(), 13);
  for (int32_t k = 6; k <= 10; ++k) EXPECT_EQ(s.ActAt(k)->ActionID, ActID_Pop) << k;
  EXPECT_EQ(static_cast<PushAct*>(s.ActAt(11))->Item(1)->PushType, PushType_Undefined);
  EXPECT_EQ(s.ActAt(1)->GetLink(), s.ActAt(3));
  // Written and read back, the jump still lands on its action.
  Scoped<SwfMovie> back;
  ImportBytes(*back, ExportBytes(*found.flash));
  const std::vector<UrlCallRow> again = FindUrlActs(back.p);
  EXPECT_TRUE(again.empty());
}

TEST(FindUrlActs, ClipActionsOfVersion6HaveWideEventsAndAKeyCode) {
  Prompts().script = {Answer::YesToAll};  // the version question
  const Bytes script = Asm().GetUrl("http://clip/", "").Build();
  const auto size = static_cast<uint32_t>(script.size());
  const Bytes clip = Cat({U16(0), U32(0x60401), U32(0x401), U32(size), script,  // load, press
                          U32(0x60000), U32(size + 1), {65}, script,           // keyPress "A", construct
                          U32(0)});
  const Bytes movie = SwfBuilder(6)
                          .Raw(Sprite(3, 1, {0x40, 0}))
                          .Raw(PlaceObject2(0x82, 1, Cat({U16(3), clip})))
                          .ShowFrame()
                          .End()
                          .Build();
  Found found(movie);
  ASSERT_EQ(found.items.size(), 2);
  EXPECT_EQ(LocationText(&found.Item(1)->Location), "Frame 1, ClipAction for Symbol 3, on loadpress");
  EXPECT_EQ(LocationText(&found.Item(2)->Location), "Frame 1, ClipAction for Symbol 3, on keyPressconstruct");
  EXPECT_EQ(found.Item(2)->Location.ClipAction->KeyCode, 65);
  // Written back in the wide form, record for record.
  const Bytes out = ExportBytes(*found.flash);
  EXPECT_NE(std::search(out.begin(), out.end(), clip.begin(), clip.end()), out.end());
  EXPECT_EQ(RoundTrip(out), out);
}

TEST(FindUrlActs, InitActionsFunctionsAndTryBlocksOfVersion6) {
  Prompts().script = {Answer::YesToAll};  // the version question
  const Bytes init = TagBytes(59, Cat({U16(2), Asm().GetUrl("http://init/", "").Build()}));
  // The catch block starts with the call: the try's link to it must follow it when it goes.
  const Bytes script = Asm()
                           .Function2("f", {{1, "a"}}, "fend")
                           .GetUrl("http://fn/", "_self")
                           .Label("fend")
                           .Try(1, "e", "t", "c", "c")
                           .Op(0x06)
                           .Jump("c")
                           .Label("t")
                           .GetUrl("http://catch/", "")
                           .Label("c")
                           .Op(0x07)
                           .Build();
  // Sprite 2 is used by its init action only.
  Found found(SwfBuilder(6).Raw(Sprite(2, 1, {0x40, 0})).Raw(init).Raw(DoAction(script)).ShowFrame().End().Build());
  ASSERT_EQ(found.items.size(), 3);
  EXPECT_EQ(LocationText(&found.Item(1)->Location), "InitAction for Symbol 2");
  EXPECT_EQ(LocationText(&found.Item(2)->Location), "Frame 1");
  EXPECT_EQ(UrlActText(found.Item(2)), "getURL (\"http://fn/\", \"_self\");");
  EXPECT_EQ(UrlActText(found.Item(3)), "getURL (\"http://catch/\");");
  std::vector<UrlDatumRow> data = UrlDataOf(found.Item(1)->Exp.get());
  EXPECT_TRUE(SetUrlDatum(&data[0], "http://edited/"));
  DisableUrlAct(found.Item(3));

  Scoped<SwfMovie> back;
  ImportBytes(*back, ExportBytes(*found.flash));
  EXPECT_EQ(back->Dict->ChrTagCount(), 1);
  const std::vector<UrlCallRow> again = FindUrlActs(back.p);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(UrlActText(&again[0]), "getURL (\"http://edited/\");");
  // The try statement still holds its try block; the emptied catch block ends where it did.
  Scoped<Exp> root;
  auto* frameScript = static_cast<DoActionTag*>(back->Frames->FrameAt(1)->TagAt(2));
  DecodeScript(frameScript->Script(), root.p);
  ASSERT_EQ(root->Count(), 3);
  EXPECT_EQ(ActionLineText(root->Sub(2), StringEncoding::Utf8()), "try {\r\n    play();\r\n} catch (e) {\r\n}");
  EXPECT_EQ(ActionLineText(root->Sub(3), StringEncoding::Utf8()), "stop();");
}

TEST(ForEachUrlAct, ListsWhatFindUrlActsFindsAndLeavesTheScriptsAsBytes) {
  Prompts().script = {Answer::YesToAll};  // the version question
  const Bytes init = TagBytes(59, Cat({U16(2), Asm().GetUrl("http://init/", "").Build()}));
  const Bytes sprite = Sprite(2, 1, Cat({DoAction(Asm().Push({"part.swf", "holder"}).GetUrl2(0x40).Build()), {0x40, 0}}));
  const Bytes movie = SwfBuilder(6)
                          .Raw(sprite)
                          .Raw(init)
                          .Raw(DoAction(Asm().GetUrl("http://a/", "_top").Push({"_blank", "u", 2, "mc"}).Op(0x1C)
                                            .Push({"getURL"}).Op(0x52).Op(0x17).Build()))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> flash;
  ImportBytes(*flash, movie);
  auto* script = static_cast<DoActionTag*>(flash->Frames->FrameAt(1)->TagAt(2));
  ASSERT_TRUE(script->Held().HoldsBytes());
  std::vector<std::string> streamed;
  ForEachUrlAct(flash.p, [&](UrlCallRow& item) {
    streamed.push_back(LocationText(&item.Location) + ": " + UrlActText(&item));
  });
  EXPECT_TRUE(script->Held().HoldsBytes());

  const std::vector<UrlCallRow> items = FindUrlActs(flash.p);
  std::vector<std::string> listed;
  for (const UrlCallRow& item : items) listed.push_back(LocationText(&item.Location) + ": " + UrlActText(&item));
  EXPECT_EQ(streamed, listed);
  EXPECT_EQ(listed.size(), 4u);
  // The list's calls are the movie's own, to be changed.
  EXPECT_FALSE(script->Held().HoldsBytes());
  EXPECT_EQ(ExportBytes(*flash), movie);
}

TEST(ForEachUrlAct, ScriptsOfButtonsAndClipEventsAreHeldAsBytesUntilChanged) {
  const Bytes movie = ButtonAndClipMovie();
  Scoped<SwfMovie> flash;
  ImportBytes(*flash, movie);
  auto* button = static_cast<DefineButton2Tag*>(flash->Dict->ChrTag(1));
  auto* placement = static_cast<PlaceObject2Tag*>(flash->Frames->FrameAt(1)->TagAt(2));
  std::vector<HeldScript*> held = {&placement->ClipActions()->Action(1)->Held()};
  for (int32_t c = 1; c <= button->Conditions.Count(); ++c) held.push_back(&button->Conditions.Record(c)->Held());
  auto allHeld = [&] { return std::all_of(held.begin(), held.end(), [](HeldScript* h) { return h->HoldsBytes(); }); };
  ASSERT_TRUE(allHeld());
  int calls = 0;
  ForEachUrlAct(flash.p, [&](UrlCallRow&) { ++calls; });
  EXPECT_EQ(calls, 4);
  EXPECT_TRUE(allHeld());
  EXPECT_EQ(ExportBytes(*flash), movie);

  // A change goes to the actions made for it, and is what is written.
  static_cast<GetURLAct*>(button->Conditions.Record(2)->Actions()->ActAt(1))->URL = "http://changed/";
  static_cast<GetURLAct*>(placement->ClipActions()->Action(1)->Script()->ActAt(1))->URL = "http://clip/";
  const Bytes out = ExportBytes(*flash);
  for (const std::string url : {"http://changed/", "http://clip/"})
    EXPECT_NE(std::search(out.begin(), out.end(), url.begin(), url.end()), out.end()) << url;
  Scoped<SwfMovie> again;
  ImportBytes(*again, out);
  EXPECT_EQ(ExportBytes(*again), out);
}

}  // namespace
}  // namespace lf
