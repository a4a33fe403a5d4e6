// The snippet file of the Insert menu: any text gives a menu with notes, and running each of its
// items with plain answers gives lines or problems, never a crash or a hang.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/snippet_file.h"
#include "shell/snippet_run.h"
#include "shell/text_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelmora;
  const TSnippetMenu menu = SnippetMenuOfText(TextOf(data, size));
  const TTextContext context;
  for (const TInsertAction& action : menu.Actions) {
    const std::vector<std::string> answers(action.Prompts.size(), "2");
    RunSnippet(action, "item", answers, context);
  }
  return 0;
}
