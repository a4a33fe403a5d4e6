// Solves an EPANET input file with epanet-js and prints node and link results as JSON, with the
// warnings EPANET gave while reading and solving it and the error that stopped it, if any.
// Usage: node solve.mjs FILE.inp [2.2]: the second word picks the EPANET 2.2 engine instead of the newest.
import { Project, Workspace, CountType, NodeProperty, LinkProperty } from "epanet-js";
import { EpanetEngine } from "epanet-js/engines/v2.2";
import fs from "fs";

const [inputPath, version] = process.argv.slice(2);
const warnings = [];
console.warn = (text) => warnings.push(String(text));

const ws = new Workspace();
if (version === "2.2") {
  // Node cannot fetch the engine's WebAssembly by URL: it is handed over as bytes.
  const wasm = fs.readFileSync(new URL("./node_modules/epanet-js/dist/engines/v2.2/EpanetEngine.wasm", import.meta.url));
  await ws.loadModuleVersion(() => EpanetEngine({ wasmBinary: wasm }));
} else {
  await ws.loadModule();
}
const model = new Project(ws);
ws.writeFile("network.inp", fs.readFileSync(inputPath));
try {
  model.open("network.inp", "report.rpt", "out.bin");
  model.solveH();
} catch (error) {
  // The reader names the offending line in its report, written out when the project closes.
  try { model.close(); } catch {}
  let report = "";
  try { report = ws.readFile("report.rpt"); } catch {}
  console.log(JSON.stringify({ error: String(error.message), warnings, report }));
  process.exit(0);
}

const nodes = {};
for (let i = 1; i <= model.getCount(CountType.NodeCount); i++) {
  nodes[model.getNodeId(i)] = {
    pressure: model.getNodeValue(i, NodeProperty.Pressure),
    demand: model.getNodeValue(i, NodeProperty.Demand),
  };
}
const links = {};
for (let i = 1; i <= model.getCount(CountType.LinkCount); i++) {
  links[model.getLinkId(i)] = { flow: model.getLinkValue(i, LinkProperty.Flow) };
}
model.close();
console.log(JSON.stringify({ version: ws.version, nodes, links, warnings }));
