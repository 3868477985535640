/** One line on standard output, tagged as the backend's. */
export function logLine(line: string) {
  console.log(`[backend] ${line}`);
}
