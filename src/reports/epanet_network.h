// The calculated system translated into an EPANET network: nodes, links and curves in EPANET's units.
#pragma once

#include <string>
#include <vector>

namespace pelmora {

class TCalcEngine;

struct TEpanetPoint {
  double X = 0;  // flow
  double Y = 0;  // pump head or valve head loss
};

// A curve of EPANET's [CURVES] section.
struct TEpanetCurve {
  std::string Id;
  std::string Kind;  // "PUMP" or "HEADLOSS", as EPANET's editor labels curves
  std::string Note;  // what the curve carries
  std::vector<TEpanetPoint> Points;
};

struct TEpanetJunction {
  std::string Id;
  double Elevation = 0;  // ft or m
  double Demand = 0;     // gpm or L/min: a node's fixed outflow
  double Emitter = 0;    // a head's K-factor: gpm/psi^0.5 or L/min/m^0.5; 0 for none
};

struct TEpanetReservoir {
  std::string Id;
  double Head = 0;  // ft or m
  std::string Note;
};

struct TEpanetPipe {
  std::string Id, From, To;
  double Length = 0;     // ft or m, fittings included
  double Diameter = 0;   // in or mm
  double Roughness = 0;  // Hazen-Williams C, or Darcy-Weisbach roughness in millifeet or mm
  double MinorLoss = 0;  // the fittings given by K coefficients
  bool CheckValve = false;
};

// A pump with its head curve, or a general-purpose valve with its head-loss curve.
struct TEpanetCurveLink {
  std::string Id, From, To, Curve;
  double Diameter = 0;  // valves: in or mm
};

struct TEpanetNetwork {
  bool Metric = false;  // L/min, m and mm, pressures in m; else gpm, psi, ft and in
  bool DarcyWeisbach = false;
  double SpecificGravity = 1;      // makes EPANET's pressure per elevation the calculation's
  double RelativeViscosity = 1;    // Darcy-Weisbach: kinematic viscosity over water's at 20 C
  std::vector<std::string> Notes;  // how the calculation was translated, for the file's comments
  std::vector<TEpanetJunction> Junctions;
  std::vector<TEpanetReservoir> Reservoirs;
  std::vector<TEpanetPipe> Pipes;
  std::vector<TEpanetCurveLink> Pumps, Valves;
  std::vector<TEpanetCurve> Curves;
};

// A model value in the calculation's input units as the EPANET file states it: flows in gpm or
// L/min, pressures in psi or in metres of the calculation's liquid.
double EpanetFlow(const TCalcEngine& engine, double flow);
double EpanetPressure(const TCalcEngine& engine, double pressure);

// The model of a successful calculation (FCalcOK) as an EPANET network. A demand calculation's
// source becomes a reservoir at the pressure found there; in a source calculation each source is
// a junction fed from a reservoir through a pump carrying its supply curve.
TEpanetNetwork EpanetNetwork(const TCalcEngine& engine);

}  // namespace pelmora
