// The block decoder: simulates the action stack with expression nodes and matches every branch
// against the shapes the Flash 5 authoring tool compiles (if, loops, for-in, conditional and
// logical expressions, tell-target, with, functions, frame-loaded blocks, break, continue).
#pragma once

namespace lf {

class ActScript;
class Exp;

// Kind codes of statement and expression nodes.
enum DecodeKinds : int {
  Kind_GotoAndPlay = 100,
  Kind_TellTargetBegin = 200,
  Kind_TellTargetEnd = 300,
  Kind_AssignValue = 400,
  Kind_AssignOldValue = 450,
  Kind_MemberAssignValue = 500,
  Kind_MemberAssignOldValue = 550,
  Kind_ForInVariable = 600,
  Kind_DoStart = 700,
  Kind_DoEnd = 710,
  Kind_If = 720,
  Kind_IfElse = 730,
  Kind_While = 740,
  Kind_ForIn = 750,
  Kind_ForInVar = 755,
  Kind_Conditional = 760,
  Kind_LogicalAnd = 770,
  Kind_LogicalOr = 780,
  Kind_Break = 800,
  Kind_Continue = 810,
};

// Decodes the whole script and appends its top-level statements to out.
void DecodeScript(ActScript* script, Exp* out);

}  // namespace lf
