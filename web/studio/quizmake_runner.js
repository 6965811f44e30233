// quizmake itself, compiled to WebAssembly, run in the page: the same
// program a teacher runs on a computer, with its files in the module's
// memory file system. Each make is a fresh instance of the module (so no
// state of a run reaches the next) over one compiled module. The folder
// is laid out as a teacher's would be:
//   /studio/quizmake          the program (its argv[0]; the module's own
//                             code, since quizmake finds its folder by it)
//   /studio/quizplayer.exe    the player, beside it, where quizmake takes it
//   /studio/quiz/             the source, its media and the quiz made
// and quizmake is called as from that folder:
//   quizmake --lang fr SOURCE -o OUTPUT
// Everything it prints (standard output and error output, UTF-8 lines) is
// kept in order as its messages.
const Home = '/studio';
const Folder = `${Home}/quiz`;

function loadScript(address) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = address;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${address} did not load`));
    document.head.appendChild(script);
  });
}

async function fetchBytes(address) {
  const response = await fetch(address);
  if (!response.ok) throw new Error(`${address}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

export class QuizMaker {
  constructor(factory, code, compiled, player) {
    this.factory = factory;
    this.code = code;
    this.compiled = compiled;
    this.player = player;
  }

  // The module's script, its compiled code and the player, fetched once
  // from this page's own folder.
  static async start() {
    await loadScript('quizmake.js');
    const [code, player] = await Promise.all([fetchBytes('quizmake.wasm'), fetchBytes('quizplayer.exe')]);
    const compiled = await WebAssembly.compile(code);
    return new QuizMaker(globalThis.QuizMake, code, compiled, player);
  }

  // job: { source: { name, text }, media: [{ name, bytes }], output }.
  // Resolves with { status, lines: [{ stream: 'out' | 'err', text }],
  // quiz: the output's bytes or null }. status is quizmake's exit code.
  async make(job) {
    const lines = [];
    const module = await this.factory({
      thisProgram: `${Home}/quizmake`,
      print: (text) => lines.push({ stream: 'out', text }),
      printErr: (text) => lines.push({ stream: 'err', text }),
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(this.compiled, imports).then((instance) => done(instance));
        return {};
      },
    });
    const fs = module.FS;
    fs.mkdirTree(Folder);
    fs.writeFile(`${Home}/quizmake`, this.code);
    fs.writeFile(`${Home}/quizplayer.exe`, this.player);
    fs.writeFile(`${Folder}/${job.source.name}`, new TextEncoder().encode(job.source.text));
    for (const file of job.media) fs.writeFile(`${Folder}/${file.name}`, file.bytes);
    fs.chdir(Folder);
    const status = module.callMain(['--lang', 'fr', job.source.name, '-o', job.output]);
    let quiz = null;
    if (status === 0) {
      try {
        quiz = fs.readFile(`${Folder}/${job.output}`);
      } catch (error) {
        quiz = null;
      }
    }
    return { status, lines, quiz };
  }
}
