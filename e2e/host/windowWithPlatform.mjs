// One local platform and the program's window in a private home for a test file: started before its
// tests, closed after them. Tests take `platform`, `session` and `home` from the answered object.
import { after, before } from "node:test";

import { startPlatform } from "./platform.mjs";
import { privateHome, programPath } from "./program.mjs";
import { startProgram } from "./webdriver.mjs";

export function windowWithPlatform() {
  const fixture = {};
  before(async () => {
    fixture.platform = await startPlatform();
    fixture.home = privateHome();
    fixture.session = await startProgram({ program: programPath, env: fixture.home.env });
  });
  after(async () => {
    await fixture.session?.close();
    await fixture.platform?.stop();
    fixture.home?.remove();
  });
  return fixture;
}
