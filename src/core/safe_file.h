// Replacing a file safely: the bytes go to a temporary file beside it, which is flushed to the
// disk and then renamed over the file, so the previous file stays whole until the new one is.
#pragma once

#include <functional>
#include <string>

namespace pelmora {

// Judges the bytes read back from the temporary file: the reason they must not replace the file,
// or empty when they may.
using TReadBackCheck = std::function<std::string(const std::string& bytesOnDisk)>;

// Throws std::runtime_error ("Cannot save "FILE": reason.") naming the file and the reason; the
// previous file is then untouched and no temporary file is left behind. Before the rename the
// temporary file is read back: it must hold the bytes given and pass the check. Temporary files
// of the same target left by a save that was killed are removed.
void WriteFileSafely(const std::string& fileName, const std::string& bytes, const TReadBackCheck& check = {});

}  // namespace pelmora
