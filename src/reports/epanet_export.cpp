/*
 * Produces EPANET input text from a calculated network. Notes come first as comment lines, then a
 * title of at most three lines, then the junction, reservoir, pipe, pump, valve, emitter and curve
 * sections, the options, and [END]. Every line ends in CR LF. Row pads cells into 16-character
 * columns, and TSectionWriter leaves out any section with no rows. WriteEpanetInput refuses an
 * engine whose calculation did not succeed, builds the network with EpanetNetwork and writes it
 * with WriteFileSafely; a failure is reported through the optional message rather than thrown.
 */
#include "reports/epanet_export.h"

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include "core/safe_file.h"
#include "engine/calc_engine.h"
#include "input/zub_file.h"

namespace pelmora {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr size_t kTitleLines = 3;  // EPANET keeps three

// Numbers with all the digits a double holds: the file is read for a check, not by eye alone.
std::string Number(double x) { return FormatGeneral(x); }

// One table row: the cells padded into columns, as EPANET's own files are laid out.
std::string Row(std::initializer_list<std::string> cells) {
  std::string row;
  for (const std::string& cell : cells) {
    row += cell;
    // Cells are padded to 16 characters ("J1" gets 14 spaces); a cell of 16 or more characters
    // gets one space, so cells never run together.
    row += std::string(cell.size() < 16 ? 16 - cell.size() : 1, ' ');
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row + kLineEnd;
}

// A section with its column heading, left out when it has no rows.
class TSectionWriter {
 public:
  explicit TSectionWriter(std::ostringstream& out) : FOut(out) {}
  template <typename Items, typename RowOf>
  void Write(const char* name, std::initializer_list<std::string> heading, const Items& items, RowOf rowOf) {
    if (items.empty()) return;
    // The heading row starts with ";", so EPANET reads it as a comment.
    FOut << "[" << name << "]" << kLineEnd << ";" << Row(heading);
    for (const auto& item : items) FOut << rowOf(item);
    // A blank line follows each section.
    FOut << kLineEnd;
  }

 private:
  std::ostringstream& FOut;
};

// A semicolon would start a comment in EPANET's reader.
std::string TitleLine(std::string line) {
  for (char& c : line)
    if (c == ';' || c == '\r' || c == '\n') c = ',';
  return line;
}

void WriteCurves(std::ostringstream& out, const std::vector<TEpanetCurve>& curves) {
  if (curves.empty()) return;
  out << "[CURVES]" << kLineEnd << ";" << Row({"ID", "X-Value", "Y-Value"});
  for (const TEpanetCurve& curve : curves) {
    // Each curve's points are preceded by a comment line giving its kind and note.
    out << ";" << curve.Kind << ": " << curve.Note << kLineEnd;
    for (const TEpanetPoint& point : curve.Points) out << " " << Row({curve.Id, Number(point.X), Number(point.Y)});
  }
  out << kLineEnd;
}

void WriteOptions(std::ostringstream& out, const TEpanetNetwork& n) {
  out << "[OPTIONS]" << kLineEnd;
  // The Metric flag selects LPM and meters; otherwise GPM and PSI are used.
  out << " " << Row({"Units", n.Metric ? "LPM" : "GPM"});
  out << " " << Row({"Pressure", n.Metric ? "METERS" : "PSI"});
  out << " " << Row({"Headloss", n.DarcyWeisbach ? "D-W" : "H-W"});
  out << " " << Row({"Specific Gravity", Number(n.SpecificGravity)});
  // Viscosity is written only for Darcy-Weisbach head loss.
  if (n.DarcyWeisbach) out << " " << Row({"Viscosity", Number(n.RelativeViscosity)});
  out << " " << Row({"Emitter Exponent", "0.5"});
  out << " " << Row({"Demand Model", "DDA"});
  out << " " << Row({"Trials", "500"});
  out << " " << Row({"Accuracy", "0.000001"});
  out << " " << Row({"Quality", "None"});
  // A duration of 0 asks for a single steady-state run.
  out << kLineEnd << "[TIMES]" << kLineEnd << " " << Row({"Duration", "0"});
  out << kLineEnd << "[REPORT]" << kLineEnd << " " << Row({"Status", "No"}) << " " << Row({"Summary", "No"});
}

}  // namespace

std::vector<std::string> EpanetTitle(const TZubFile& project, const std::string& fileName) {
  const std::string file = std::filesystem::path(fileName).filename().string();
  // The first project line is used as the title, or the file name when there is no first line or
  // it is empty.
  std::vector<std::string> title{project.Project.empty() || project.Project[0].empty() ? file : project.Project[0]};
  if (!project.JobNo.empty()) title.push_back("Job " + project.JobNo);
  // Only the file name is used, without its directory.
  title.push_back("Calculated by Pelmora from " + file);
  return title;
}

std::string EpanetInputText(const TEpanetNetwork& n, const std::vector<std::string>& title) {
  std::ostringstream out;
  for (const std::string& note : n.Notes) out << "; " << note << kLineEnd;
  out << kLineEnd << "[TITLE]" << kLineEnd;
  // Title lines past the third are dropped.
  for (size_t i = 0; i < title.size() && i < kTitleLines; ++i) out << TitleLine(title[i]) << kLineEnd;
  out << kLineEnd;

  TSectionWriter section(out);
  section.Write("JUNCTIONS", {"ID", "Elevation", "Demand"}, n.Junctions, [](const TEpanetJunction& j) {
    return " " + Row({j.Id, Number(j.Elevation), Number(j.Demand)});
  });
  section.Write("RESERVOIRS", {"ID", "Head"}, n.Reservoirs, [](const TEpanetReservoir& r) {
    // The reservoir's note is written as a ";" cell, so EPANET ignores it.
    return " " + Row({r.Id, Number(r.Head), ";" + r.Note});
  });
  section.Write("PIPES", {"ID", "Node1", "Node2", "Length", "Diameter", "Roughness", "MinorLoss", "Status"}, n.Pipes,
                [](const TEpanetPipe& p) {
                  return " " + Row({p.Id, p.From, p.To, Number(p.Length), Number(p.Diameter), Number(p.Roughness),
                                    Number(p.MinorLoss), p.CheckValve ? "CV" : "Open"});
                });
  section.Write("PUMPS", {"ID", "Node1", "Node2", "Parameters"}, n.Pumps, [](const TEpanetCurveLink& p) {
    // Each pump is written with its head curve's id.
    return " " + Row({p.Id, p.From, p.To, "HEAD " + p.Curve});
  });
  section.Write("VALVES", {"ID", "Node1", "Node2", "Diameter", "Type", "Setting", "MinorLoss"}, n.Valves,
                [](const TEpanetCurveLink& v) {
                  // Each valve is written as a general purpose valve whose setting is its curve
                  // id, with a minor loss of 0.
                  return " " + Row({v.Id, v.From, v.To, Number(v.Diameter), "GPV", v.Curve, "0"});
                });
  std::vector<TEpanetJunction> emitters;
  // Only junctions with a positive emitter coefficient are listed as emitters.
  for (const TEpanetJunction& j : n.Junctions)
    if (j.Emitter > 0) emitters.push_back(j);
  section.Write("EMITTERS", {"Junction", "Coefficient"}, emitters, [](const TEpanetJunction& j) {
    return " " + Row({j.Id, Number(j.Emitter)});
  });
  WriteCurves(out, n.Curves);
  WriteOptions(out, n);
  out << kLineEnd << "[END]" << kLineEnd;
  return out.str();
}

bool WriteEpanetInput(const TCalcEngine& engine, const std::vector<std::string>& title, const std::string& fileName,
                      std::string* message) {
  // `message` may be null, in which case only the return value reports the refusal.
  if (!engine.FCalcOK) {
    if (message) *message = "the calculation did not succeed";
    return false;
  }
  try {
    // Exceptions from building the network or from writing the file are turned into the message
    // and a false return.
    WriteFileSafely(fileName, EpanetInputText(EpanetNetwork(engine), title));
  } catch (const std::exception& error) {
    if (message) *message = error.what();
    return false;
  }
  return true;
}

}  // namespace pelmora
