// Headless Chromium driven over the DevTools protocol with nothing but Node (20, run with
// --experimental-websocket): start the browser on a loopback debugging port, open one page and
// send it commands. WebGL 2 comes from SwiftShader, so nothing needs a GPU or a display.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const kChromium = process.env.CHROMIUM ?? '/usr/bin/chromium';

export class Browser {
  // Starts Chromium and connects to its first page. `width`×`height` is the window in CSS pixels.
  static async launch({ width = 540, height = 960, scale = 1, mobile = false } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'smile-chromium-'));
    const args = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
      `--window-size=${width},${height}`, '--no-first-run', '--no-default-browser-check', '--mute-audio',
      '--autoplay-policy=no-user-gesture-required', 'about:blank'];
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');  // Chromium refuses root otherwise
    const child = spawn(kChromium, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    const port = await new Promise((done, fail) => {
      let text = '';
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const match = /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
        if (match) done(Number(match[1]));
      });
      child.on('exit', (code) => fail(new Error(`chromium ended (${code}) before it listened:\n${text}`)));
    });
    const pages = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const page = pages.find((target) => target.type === 'page');
    const browser = new Browser(child, profile, await Connection.open(page.webSocketDebuggerUrl));
    await browser.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    return browser;
  }

  constructor(child, profile, connection) {
    this.child = child;
    this.profile = profile;
    this.connection = connection;
  }
  send(method, params = {}) { return this.connection.send(method, params); }
  on(method, handler) { this.connection.handlers.push({ method, handler }); }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }
  // Polls `expression` until it is truthy; the game runs at a few frames a second under
  // SwiftShader, so tests wait for states, never for fixed times.
  async waitFor(expression, what, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((done) => setTimeout(done, 100));
    }
  }
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
  async close() {
    this.connection.close();
    this.child.kill();
    await new Promise((done) => (this.child.exitCode !== null ? done() : this.child.on('exit', done)));
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 5 });
  }
}

class Connection {
  static open(url) {
    return new Promise((done, fail) => {
      const socket = new WebSocket(url);
      socket.onopen = () => done(new Connection(socket));
      socket.onerror = () => fail(new Error(`cannot reach the DevTools socket ${url}`));
    });
  }
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.handlers = [];
    socket.onmessage = (message) => {
      const data = JSON.parse(message.data);
      if (data.id) {
        const { done, fail } = this.waiting.get(data.id);
        this.waiting.delete(data.id);
        if (data.error) fail(new Error(data.error.message)); else done(data.result);
      } else {
        for (const { method, handler } of this.handlers) if (method === data.method) handler(data.params);
      }
    };
  }
  send(method, params) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((done, fail) => this.waiting.set(id, { done, fail }));
  }
  close() { this.socket.close(); }
}
