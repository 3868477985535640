// The window of a wallet test: the program in a private home whose keychain is a private keyring.
import { privateHome, programPath } from "./program.mjs";
import { startPrivateKeyring } from "./walletKeyring.mjs";
import { startProgram } from "./webdriver.mjs";

/** A private home with its own keyring, and the program started in it; what started is undone on failure. */
export async function startKeyringWindow({ env = {} } = {}) {
  const home = privateHome();
  let keyring;
  try {
    keyring = await startPrivateKeyring(home);
    const session = await startProgram({ program: programPath, env: { ...keyring.env, ...env } });
    return { home, keyring, session };
  } catch (error) {
    keyring?.stop();
    home.remove();
    throw error;
  }
}

/** Stops, each if it was started, the window, its keyring and the platform, and removes the home. */
export async function stopWindowAndPlatform({ session, keyring, platform, home }) {
  await session?.close();
  keyring?.stop();
  await platform?.stop();
  home?.remove();
}
