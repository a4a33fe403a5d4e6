// Times EPANET's hydraulic solve (initH + runH) of an input file with the EPANET 2.2 engine of
// epanet-js and prints the median in milliseconds. Usage: node time_solve.mjs FILE.inp
import { Project, Workspace, InitHydOption } from "epanet-js";
import { EpanetEngine } from "epanet-js/engines/v2.2";
import fs from "fs";

const [inputPath] = process.argv.slice(2);
const ws = new Workspace();
// Node cannot fetch the engine's WebAssembly by URL: it is handed over as bytes.
const wasm = fs.readFileSync(new URL("./node_modules/epanet-js/dist/engines/v2.2/EpanetEngine.wasm", import.meta.url));
await ws.loadModuleVersion(() => EpanetEngine({ wasmBinary: wasm }));
const model = new Project(ws);
ws.writeFile("network.inp", fs.readFileSync(inputPath));
model.open("network.inp", "report.rpt", "out.bin");
model.openH();

// Repeated until a second has passed (at least five solves), the first ones warming the engine up.
const times = [];
const start = performance.now();
while (times.length < 5 || performance.now() - start < 1000) {
  const t0 = performance.now();
  model.initH(InitHydOption.NoSave);
  model.runH();
  times.push(performance.now() - t0);
}
model.closeH();
model.close();
times.sort((a, b) => a - b);
console.log(times[Math.floor(times.length / 2)].toFixed(4));
