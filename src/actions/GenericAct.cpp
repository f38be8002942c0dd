// Raw actions.
#include "actions/GenericAct.h"

#include "swfstream/SwfStream.h"

namespace lf {

// Carries an action's body through unread: import takes length bytes into Body, and export writes
// them back.
void GenericAct::ImportBodyFrom(SwfStream& stream, int32_t length) { stream.ReadBytes(Body, length); }

void GenericAct::ExportBodyTo(SwfStream& stream) {
  stream.WriteBytes(Body.data(), static_cast<int32_t>(Body.size()));
}

}  // namespace lf
