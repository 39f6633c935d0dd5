// A paste of 20,000 and 40,000 characters by Shift+Insert: into a
// multi-line box whose KeyPress refuses the double quote (as the recipe
// editor's procedure does), at its end and in front of a text as long as
// the paste, and into a drop-down combo's line. Each paste passes every
// character through KeyPress; its time should grow with its length.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/forms/combobox.h"
#include "platform/forms/form.h"
#include "platform/forms/testing.h"
#include "platform/forms/textbox.h"

namespace {

class fmPaste : public vb::Form {
 public:
  vb::TextBox txProcedure{this, "txProcedure"};
  vb::ComboBox cmbName{this, "cmbName"};

 protected:
  void design() override {
    Move(0, 0, 6000, 4000);
    txProcedure.setMultiLine(true);
    txProcedure.Move(120, 120, 5000, 2000);
    cmbName.setStyle(0);
    cmbName.Move(120, 2400, 3000, 315);
    VB_ON(txProcedure, KeyPress);
  }

 private:
  void txProcedure_KeyPress(int& KeyAscii) {
    if (KeyAscii == '"') KeyAscii = 0;
  }
};

// Words, tabs and quotes, `n` characters, on lines for the box and on one
// line for the combo, which takes the first line only.
std::string pasted(long n, bool lines) {
  const std::string piece = lines ? "Stir\twell, \"then\" rest.\r\n" : "Stir\twell, \"then\" rest. ";
  std::string s;
  while (static_cast<long>(s.size()) < n) s += piece;
  return s.substr(0, static_cast<std::size_t>(n));
}

enum Into { End, Front, Combo };

void BM_Paste(benchmark::State& state) {
  vb::test::Fakes fakes;
  fmPaste f;
  f.Show();
  const long n = state.range(0);
  const auto into = static_cast<Into>(state.range(1));
  fakes.clipboard.content = pasted(n, into != Combo);
  vb::Control& box = into == Combo ? static_cast<vb::Control&>(f.cmbName) : f.txProcedure;
  for (auto _ : state) {
    state.PauseTiming();
    if (into == Combo) {
      f.cmbName.setText("");
    } else {
      f.txProcedure.setText(into == Front ? std::string(static_cast<std::size_t>(n), 'x') : "");
      f.txProcedure.setSelStart(0);
    }
    state.ResumeTiming();
    box.pressKey(45, 1);  // Shift+Insert
  }
  state.counters["characters"] = static_cast<double>(n);
}
BENCHMARK(BM_Paste)
    ->ArgNames({"chars", "into"})
    ->ArgsProduct({{20000, 40000}, {End, Front, Combo}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
