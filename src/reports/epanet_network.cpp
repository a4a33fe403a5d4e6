#include "reports/epanet_network.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/text.h"
#include "engine/calc_engine.h"
#include "engine/curves.h"
#include "engine/friction.h"
#include "engine/prepare.h"

namespace pelmora {

namespace {

// EPANET's own constants: its unit factors and loss formulas, which work in ft and cfs.
constexpr double kEpanetPsiPerFoot = 0.4333;
constexpr double kFeetPerMeter = 1 / 0.3048;
constexpr double kGpmPerCfs = 448.831;
constexpr double kLpmPerCfs = 1699.0;
constexpr double kEpanetWaterViscosity = 1.1e-5;  // ft2/s, what a relative viscosity of 1 means
constexpr double kHazenCoefficient = 4.727;       // h = 4.727 L q^1.852 / (C^1.852 D^4.871)
constexpr double kHazenFlowExponent = 1.852;
constexpr double kHazenDiameterExponent = 4.871;
constexpr double kMinorLossCoefficient = 0.02517;  // h = K 0.02517 q^2 / D^4, that is 8 / (pi^2 32.2)

constexpr double kFlowRatio = 1.04;           // at most, between neighbouring flows of a tabulated curve
constexpr double kLowestFlowShare = 0.001;    // of a curve segment's end: the first flow tabulated above 0
constexpr double kShortestPipe = 0.01;        // ft or m: EPANET refuses a pipe without length
constexpr double kWideDiameterUS = 48;        // in: a link whose own loss must not count
constexpr double kWideDiameterMetric = 1200;  // mm

// Everything the translation reads of the calculation's settings, in one place.
struct TSettings {
  TUnitSet Input;  // the model's values are in these after a run
  TUnitSet Calc;   // the loss laws' and, but for pressures, EPANET's
  bool Metric = false;
  TFrictionMethod FrictionMethod = fmHazenWilliams;
  bool VelocityPressures = false;
  bool SourceCalculation = false;
  double SafetyMargin = 0;  // input pressure unit
  TLossConstants Liquid;
  double PressurePerLength = 0;  // calculation units: psi/ft or bar/m
};

TSettings SettingsOf(const TCalcEngine& e) {
  TSettings s;
  const TCalcSettings& settings = e.FSettings;
  s.Input = settings.Units;
  s.Calc = e.FCalcUnits;
  s.Metric = e.FMetric;
  s.FrictionMethod = settings.FrictionMethod;
  s.VelocityPressures = settings.UseVelocityPressure;
  s.SourceCalculation = settings.SourceCalculation;
  s.SafetyMargin = e.FSafetyMargin;
  s.Liquid = {e.FMetric, settings.Liquid.DensityUS, settings.Liquid.DensitySI, settings.Liquid.Viscosity};
  s.PressurePerLength = ElevationFactorOf(e);
  return s;
}

// From the model's input units to EPANET's. EPANET's lengths, diameters and flows are the
// calculation's, so the loss laws take these values as they are. Its pressures are psi in a U.S.
// file, its specific gravity giving the calculation's psi per foot; a metric file states them
// as metres of liquid, because EPANET 2.2 reads emitters in its pressure unit and its newer
// versions in metres, whatever the unit: in metres both read them alike.
struct TConvert {
  const TSettings& S;

  double Length(double x) const { return ConvertLength(x, S.Input.Length, S.Calc.Length); }
  double Diameter(double x) const { return ConvertLength(x, S.Input.Size, S.Calc.Size); }
  double Elevation(double x) const { return ConvertLength(x, S.Input.Elevation, S.Calc.Elevation); }
  double Flow(double x) const { return ConvertFlow(x, S.Input.Flow, S.Calc.Flow); }
  double K(double x) const {
    const double k = ConvertK(x, S.Input.KFactor, S.Calc.KFactor);
    return S.Metric ? k * std::sqrt(S.PressurePerLength) : k;
  }
  double Pressure(double x) const { return S.Metric ? Head(x) : ConvertPressure(x, S.Input.Pressure, S.Calc.Pressure); }
  // The height of liquid that gives a pressure, in the calculation's weight of liquid.
  double Head(double pressure) const {
    return ConvertPressure(pressure, S.Input.Pressure, S.Calc.Pressure) / S.PressurePerLength;
  }
  double SpecificGravity() const { return S.Metric ? 1 : S.PressurePerLength / kEpanetPsiPerFoot; }
  double FlowPerCfs() const { return S.Metric ? kLpmPerCfs : kGpmPerCfs; }
  double DiameterPerFoot() const { return S.Metric ? 304.8 : 12; }
  // Calculation pressure per foot of liquid.
  double PressurePerFoot() const { return S.Metric ? S.PressurePerLength / kFeetPerMeter : S.PressurePerLength; }
};

// EPANET's IDs: no blanks, semicolons or quotes, at most 31 characters, each used once
// (letter case ignored, as this program compares names).
class TIds {
 public:
  std::string Take(const std::string& wanted) {
    const std::string base = Clean(wanted);
    std::string id = base;
    for (int n = 2; !FUsed.insert(UpperCase(id)).second; ++n) id = base + "_" + std::to_string(n);
    return id;
  }

 private:
  static std::string Clean(std::string id) {
    for (char& c : id)
      if (static_cast<unsigned char>(c) <= ' ' || c == ';' || c == '"') c = '_';
    if (id.empty()) id = "_";
    return id.substr(0, 31);
  }
  std::unordered_set<std::string> FUsed;
};

bool StrictlyFalling(const std::vector<TEpanetPoint>& points) {
  if (points.size() < 2) return false;
  for (size_t i = 1; i < points.size(); ++i)
    if (!(points[i].Y < points[i - 1].Y)) return false;
  return true;
}

// EPANET interpolates straight between curve points and needs two of them.
std::vector<TEpanetPoint> AtLeastTwo(std::vector<TEpanetPoint> points) {
  if (points.empty()) points.push_back({0, 0});
  if (points.size() == 1) points.push_back({std::max(points[0].X * 2, 1.0), points[0].Y});
  return points;
}

// Flows at which a curve that goes with a power of flow (the flow^1.85 scale of supplies and
// pumps, a pipe's loss) is tabulated for EPANET, which interpolates straight between points:
// spaced by a constant ratio, so that the straight pieces keep the curve's value and slope at
// every flow (the slopes decide how sources share a demand). The curve's own flows are among
// them, and they go on past the last one up to upTo, as the calculation extrapolates.
std::vector<double> TabulatedFlows(const TDblArray& curveFlows, double upTo) {
  std::vector<double> corners{0};
  for (double q : curveFlows)
    if (q > corners.back()) corners.push_back(q);
  if (upTo > corners.back()) corners.push_back(upTo);
  std::vector<double> flows{0};
  for (size_t i = 1; i < corners.size(); ++i) {
    const double from = std::max(corners[i - 1], corners[i] * kLowestFlowShare);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::log(corners[i] / from) / std::log(kFlowRatio))));
    for (int step = steps; step >= 0; --step) {
      const double q = corners[i] / std::pow(corners[i] / from, static_cast<double>(step) / steps);
      if (q > flows.back()) flows.push_back(q);
    }
  }
  return flows;
}

class TTranslation {
 public:
  explicit TTranslation(const TCalcEngine& engine)
      : E(engine), S(SettingsOf(engine)), C{S}, FLaw(MakeFrictionLaw(S.FrictionMethod)) {}

  TEpanetNetwork Result() {
    AddOptions();
    TakeModelIds();
    for (size_t i = 1; i < E.FNodes.size(); ++i)
      if (FNodeIds.count(E.FNodes[i])) AddNode(*E.FNodes[i]);
    for (size_t k = 1; k < E.FPipes.size(); ++k) AddPipe(*E.FPipes[k]);
    AddNotes();
    return std::move(N);
  }

 private:
  // Colebrook and Serghide take absolute roughness; the NFPA 750 factor is Hazen-Williams in
  // Darcy-Weisbach form and goes to EPANET as Hazen-Williams.
  bool DarcyFile() const { return UsesRoughness(S.FrictionMethod); }
  bool HazenLaw(const TPipe& pipe) const { return !IsDarcyWeisbach(S.FrictionMethod) || pipe.HazenPipe; }

  void AddOptions() {
    N.Metric = S.Metric;
    N.DarcyWeisbach = DarcyFile();
    N.SpecificGravity = C.SpecificGravity();
    // Kinematic viscosity from the liquid's viscosity (centipoise) and density.
    const double densitySI = S.Metric ? S.Liquid.DensitySI : S.Liquid.DensityUS * 16.0184634;
    const double viscosity = S.Liquid.Viscosity * 0.001 / densitySI * kFeetPerMeter * kFeetPerMeter;
    N.RelativeViscosity = viscosity / kEpanetWaterViscosity;
  }

  // The model's names come first, so that the links and junctions added for devices and
  // supplies never take one of them. Nodes without pipes are left out: EPANET refuses them.
  void TakeModelIds() {
    for (size_t k = 1; k < E.FPipes.size(); ++k)
      for (const TNode* node : {E.FPipes[k]->FromNode, E.FPipes[k]->ToNode})
        if (!FNodeIds.count(node)) FNodeIds[node] = "";
    for (size_t i = 1; i < E.FNodes.size(); ++i)
      if (FNodeIds.count(E.FNodes[i])) FNodeIds[E.FNodes[i]] = FNodeNames.Take(E.FNodes[i]->Name);
    for (size_t k = 1; k < E.FPipes.size(); ++k) FPipeIds[E.FPipes[k]] = FLinkNames.Take(E.FPipes[k]->Name);
  }

  void AddNode(const TNode& node) {
    const std::string& id = FNodeIds.at(&node);
    if (node.Kind == nkWater) {
      if (S.SourceCalculation)
        AddSupplyJunction(node, id);
      else
        N.Reservoirs.push_back({id, C.Elevation(node.Elevation) + C.Head(node.Pressure), "the pressure found here"});
      return;
    }
    TEpanetJunction junction{id, C.Elevation(node.Elevation), 0, 0};
    if (node.Kind == nkNode) junction.Demand = C.Flow(node.MinFlow);
    if (node.Kind == nkHead) junction.Emitter = C.K(node.KFactor);
    N.Junctions.push_back(junction);
  }

  // A source of a source calculation: a reservoir at its elevation and a pump whose head is the
  // supply's pressure less the safety margin; the pump, like the calculation, lets no water
  // back into the supply. A supply of static pressure alone is a reservoir behind a check valve.
  void AddSupplyJunction(const TNode& node, const std::string& id) {
    const double elevation = C.Elevation(node.Elevation);
    N.Junctions.push_back({id, elevation, 0, 0});
    const std::string reservoir = FNodeNames.Take(id + "_source");
    const std::string link = FLinkNames.Take(id + "_supply");
    if (node.Supply == nullptr || node.Supply->Flows.size() < 2) {
      const double staticPressure = node.Supply && !node.Supply->Pressures.empty() ? node.Supply->Pressures[0] : 0;
      N.Reservoirs.push_back(
          {reservoir, elevation + C.Head(staticPressure - S.SafetyMargin), "static supply of " + id});
      AddWidePipe(link, reservoir, id, true);
      return;
    }
    N.Reservoirs.push_back({reservoir, elevation, "feeds the supply of " + id});
    TSpecial curve = *node.Supply;
    const double upTo = std::max(2 * curve.Flows.back(), 1.5 * std::fabs(node.Flow));
    std::vector<TEpanetPoint> points;
    for (double q : TabulatedFlows(curve.Flows, upTo))
      points.push_back({C.Flow(q), C.Head(CurvePressure(curve, q) - S.SafetyMargin)});
    FTabulated = true;
    AddGainLink(link, reservoir, id, points, "supply of " + id + " less the safety margin", 0);
  }

  // A pipe becomes its friction link (named as the pipe) followed by a link for each of its
  // devices, with a junction between them at the pipe's far end.
  void AddPipe(const TPipe& pipe) {
    const std::string& id = FPipeIds.at(&pipe);
    const bool friction = !pipe.NoFriction || pipe.Devices.empty();
    const size_t parts = (friction ? 1 : 0) + pipe.Devices.size();
    std::string from = FNodeIds.at(pipe.FromNode);
    for (size_t part = 0; part < parts; ++part) {
      const std::string to = part + 1 == parts ? FNodeIds.at(pipe.ToNode) : DeviceJunction(pipe, part);
      if (friction && part == 0) {
        AddFrictionLink(pipe, id, from, to);
      } else {
        const TSpecial& device = *pipe.Devices[part - (friction ? 1 : 0)];
        AddDevice(device, part == 0 ? id : FLinkNames.Take(id + (device.Kind == skPump ? "_pump" : "_bfp")), from, to,
                  pipe);
      }
      from = to;
    }
  }

  std::string DeviceJunction(const TPipe& pipe, size_t part) {
    const std::string id = FNodeNames.Take(FPipeIds.at(&pipe) + "_" + std::to_string(part + 1));
    N.Junctions.push_back({id, C.Elevation(pipe.ToNode->Elevation), 0, 0});
    return id;
  }

  void AddFrictionLink(const TPipe& pipe, const std::string& id, const std::string& from, const std::string& to) {
    if (pipe.NoFriction) return AddWidePipe(id, from, to, false);
    if (DarcyFile() && pipe.HazenPipe) return AddHazenValve(pipe, id, from, to);
    const double roughness = DarcyFile() ? DarcyRoughness(pipe) : HazenC(pipe);
    N.Pipes.push_back({id, from, to, std::max(C.Length(pipe.TotalLength), kShortestPipe),
                       C.Diameter(pipe.InsideDiameter), roughness, MinorLoss(pipe), HasBackflowPreventer(pipe)});
    FBackflowPipes = FBackflowPipes || HasBackflowPreventer(pipe);
  }

  // A backflow preventer is a check valve: the pipe that carries one lets no water back. EPANET
  // also needs it so: a preventer's loss at no flow would otherwise keep it from balancing a
  // branch that does not flow, such as that of a source without the pressure to deliver.
  static bool HasBackflowPreventer(const TPipe& pipe) {
    return std::any_of(pipe.Devices.begin(), pipe.Devices.end(),
                       [](const TSpecial* device) { return device->Kind == skBackflow; });
  }

  // EPANET's Hazen-Williams loss is a head: in the calculation's pressure it scales with the
  // weight of liquid, while the sprinkler formula is a water formula. The C-factor carries the
  // difference (none for a Hazen-Williams calculation).
  double HazenC(const TPipe& pipe) const {
    if (!HazenLaw(pipe)) return Nfpa750C(pipe);
    const double water = HazenElevationFactor(S.Metric, false);
    return pipe.CFactor * std::pow(S.PressurePerLength / water, 1 / kHazenFlowExponent);
  }

  // The NFPA 750 loss goes with flow^1.852 and diameter^-4.8704 like EPANET's Hazen-Williams:
  // the C-factor that makes the two equal at one flow makes them equal at every flow.
  double Nfpa750C(const TPipe& pipe) const {
    TPipe unit = LawPipe(pipe, 1);
    unit.FittingK = 0;
    unit.Flow = 1;
    FLaw->Prepare(unit, S.Liquid);
    FLaw->Evaluate(unit);
    const double c = pipe.CFactor;
    const double epanet =
        S.PressurePerLength * kHazenCoefficient * std::pow(1 / C.FlowPerCfs(), kHazenFlowExponent) /
        (std::pow(c, kHazenFlowExponent) * std::pow(unit.InsideDiameter / C.DiameterPerFoot(), kHazenDiameterExponent));
    return c * std::pow(epanet / unit.FrictionLoss, 1 / kHazenFlowExponent);
  }

  // Absolute roughness in millifeet (U.S.) or mm.
  double DarcyRoughness(const TPipe& pipe) const {
    const double roughness = C.Diameter(pipe.CFactor);
    return S.Metric ? roughness : roughness * 1000 / 12;
  }

  // The fittings' K coefficients act on the law's velocity pressure; EPANET's minor loss acts on
  // its velocity head in the file's weight of liquid.
  double MinorLoss(const TPipe& pipe) const {
    if (pipe.FittingK == 0) return 0;
    const double d = C.Diameter(pipe.InsideDiameter);
    const double epanet = C.PressurePerFoot() * kMinorLossCoefficient /
                          (C.FlowPerCfs() * C.FlowPerCfs() * std::pow(d / C.DiameterPerFoot(), 4));
    return pipe.FittingK * VelPressCoef(pipe) / epanet;
  }

  double VelPressCoef(const TPipe& pipe) const {
    TPipe law = LawPipe(pipe, C.Length(pipe.TotalLength));
    if (HazenLaw(pipe)) return HazenVelPressCoef(S.Metric, law.InsideDiameter);
    FLaw->Prepare(law, S.Liquid);
    return law.VelPressCoef;
  }

  // The pipe in the calculation's units, ready for its loss law.
  TPipe LawPipe(const TPipe& pipe, double totalLength) const {
    TPipe law;
    law.InsideDiameter = C.Diameter(pipe.InsideDiameter);
    law.TotalLength = totalLength;
    law.CFactor = DarcyFile() && !pipe.HazenPipe ? C.Diameter(pipe.CFactor) : pipe.CFactor;
    law.FittingK = pipe.FittingK;
    return law;
  }

  // A Hazen-Williams pipe of a Darcy-Weisbach calculation: EPANET holds one friction formula,
  // so the pipe is a general-purpose valve whose head-loss curve is its Hazen-Williams loss.
  void AddHazenValve(const TPipe& pipe, const std::string& id, const std::string& from, const std::string& to) {
    TPipe law = LawPipe(pipe, C.Length(pipe.TotalLength));
    const double frictionCoef = HazenFrictionCoef(S.Metric, law.TotalLength, law.CFactor, law.InsideDiameter);
    const double velPressCoef = HazenVelPressCoef(S.Metric, law.InsideDiameter);
    const double upTo = 2 * std::max(std::fabs(C.Flow(pipe.Flow)), C.Flow(E.FDemandFlow));
    std::vector<TEpanetPoint> points;
    for (double q : TabulatedFlows({}, upTo)) {
      law.Flow = q;
      EvaluateHazenWilliams(law, frictionCoef, velPressCoef);
      points.push_back({q, law.FrictionLoss / S.PressurePerLength});
    }
    AddValve(id, from, to, points, "Hazen-Williams loss of pipe " + id, law.InsideDiameter);
    FHazenValves.push_back(id);
    FTabulated = true;
  }

  // A pump's pressures are stored negated: its curve is a loss like the others.
  void AddDevice(const TSpecial& device, const std::string& id, const std::string& from, const std::string& to,
                 const TPipe& pipe) {
    const double diameter = C.Diameter(pipe.InsideDiameter);
    if (device.Kind == skBackflow)
      return AddValve(id, from, to, BackflowPoints(device), "backflow preventer in pipe " + FPipeIds.at(&pipe),
                      diameter);
    TSpecial curve = device;
    std::vector<TEpanetPoint> points;
    for (double q : TabulatedFlows(curve.Flows, MaximumFlow(curve)))
      points.push_back({C.Flow(q), -C.Head(CurvePressure(curve, q))});
    FTabulated = true;
    AddGainLink(id, from, to, points, (pipe.NoFriction ? "pump " : "booster pump in pipe ") + FPipeIds.at(&pipe),
                diameter);
  }

  // The preventer's points as written: EPANET interpolates straight between them, as the
  // calculation does.
  std::vector<TEpanetPoint> BackflowPoints(const TSpecial& curve) const {
    std::vector<TEpanetPoint> points;
    for (size_t i = 0; i < curve.Flows.size() && i < curve.Pressures.size(); ++i)
      points.push_back({C.Flow(curve.Flows[i]), C.Head(curve.Pressures[i])});
    return points;
  }

  // EPANET's pump takes only a head curve that falls with flow; any other gain goes into a
  // general-purpose valve as a negative head loss.
  void AddGainLink(const std::string& id, const std::string& from, const std::string& to,
                   std::vector<TEpanetPoint> points, const std::string& note, double diameter) {
    if (StrictlyFalling(points)) {
      N.Pumps.push_back({id, from, to, AddCurve(id, "PUMP", note, std::move(points)), 0});
      return;
    }
    for (TEpanetPoint& point : points) point.Y = -point.Y;
    AddValve(id, from, to, points, note + ", a gain that does not fall with flow", diameter);
  }

  void AddValve(const std::string& id, const std::string& from, const std::string& to,
                const std::vector<TEpanetPoint>& points, const std::string& note, double diameter) {
    const double size = diameter > 0 ? diameter : WideDiameter();
    N.Valves.push_back({id, from, to, AddCurve(id, "HEADLOSS", note, AtLeastTwo(points)), size});
  }

  std::string AddCurve(const std::string& id, const std::string& kind, const std::string& note,
                       std::vector<TEpanetPoint> points) {
    const std::string curve = FCurveNames.Take(id);
    N.Curves.push_back({curve, kind, note, std::move(points)});
    return curve;
  }

  // A short link of negligible loss: a pipe the calculation gives no friction, or the check
  // valve behind a static supply.
  void AddWidePipe(const std::string& id, const std::string& from, const std::string& to, bool checkValve) {
    const double roughness = DarcyFile() ? (S.Metric ? 0.0015 : 0.005) : 150;
    N.Pipes.push_back({id, from, to, kShortestPipe, WideDiameter(), roughness, 0, checkValve});
  }

  double WideDiameter() const { return S.Metric ? kWideDiameterMetric : kWideDiameterUS; }

  void AddNotes() {
    const int unit = S.Input.Pressure;
    const std::string word = " " + PressureWord(unit);
    if (S.SourceCalculation) {
      N.Notes.push_back("Source calculation: each water source is a junction fed by a pump from a reservoir at its");
      N.Notes.push_back("elevation; the pump's head curve is the supply curve less the safety margin of " +
                        FormatPressure(unit, S.SafetyMargin) + word + ".");
      N.Notes.push_back("A supply of static pressure alone is a reservoir behind a check valve.");
    } else if (E.FInputNode != nullptr && FNodeIds.count(E.FInputNode)) {
      N.Notes.push_back("Demand calculation: reservoir " + FNodeIds.at(E.FInputNode) + " holds the " +
                        FormatPressure(unit, E.FInputNode->Pressure) + word + " the calculation requires there.");
    }
    N.Notes.push_back("Heads are emitters (discharge = K p^0.5); a node's fixed outflow is its demand.");
    N.Notes.push_back("Pipe lengths include the fittings' equivalent lengths; fittings given by K are minor losses.");
    const std::string weight =
        FormatGeneral(S.PressurePerLength) + " " + PressureWord(S.Calc.Pressure) + " per " + (S.Metric ? "m" : "ft");
    N.Notes.push_back(S.Metric ? "Pressures are metres of the liquid, at the calculation's " + weight + "."
                               : "The specific gravity gives EPANET the calculation's " + weight + " of elevation.");
    if (S.FrictionMethod == fmHazenWilliams)
      N.Notes.push_back(
          "EPANET's Hazen-Williams (4.727, 1.852, 4.871) gives slightly more friction than 4.52, 1.85, 4.87.");
    if (S.FrictionMethod == fmNfpa750)
      N.Notes.push_back("The NFPA 750 friction goes to Hazen-Williams: each C-factor gives the pipe's own loss.");
    if (DarcyFile())
      N.Notes.push_back("EPANET's Darcy-Weisbach friction factor (Swamee-Jain) differs slightly from " +
                        std::string(S.FrictionMethod == fmColebrook ? "Colebrook's." : "Serghide's."));
    for (const std::string& id : FHazenValves)
      N.Notes.push_back("Pipe " + id + " is calculated with Hazen-Williams: a general-purpose valve carries its loss.");
    if (FBackflowPipes)
      N.Notes.push_back("A pipe with a backflow preventer is a check valve, as the preventer is one.");
    if (FTabulated) N.Notes.push_back("Curves on the flow^1.85 scale are tabulated at flows at most 4 % apart.");
    if (S.VelocityPressures)
      N.Notes.push_back("The calculation used velocity pressures, which EPANET does not: head flows will differ.");
  }

  const TCalcEngine& E;
  const TSettings S;
  const TConvert C;
  std::unique_ptr<TFrictionLaw> FLaw;
  TEpanetNetwork N;
  TIds FNodeNames, FLinkNames, FCurveNames;
  std::unordered_map<const TNode*, std::string> FNodeIds;
  std::unordered_map<const TPipe*, std::string> FPipeIds;
  std::vector<std::string> FHazenValves;
  bool FBackflowPipes = false;
  bool FTabulated = false;  // some curve follows the flow^1.85 scale between its points
};

}  // namespace

double EpanetFlow(const TCalcEngine& engine, double flow) { return TConvert{SettingsOf(engine)}.Flow(flow); }

double EpanetPressure(const TCalcEngine& engine, double pressure) {
  return TConvert{SettingsOf(engine)}.Pressure(pressure);
}

TEpanetNetwork EpanetNetwork(const TCalcEngine& engine) { return TTranslation(engine).Result(); }

}  // namespace pelmora
