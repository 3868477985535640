import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it } from "vitest";
import { Carousel } from "./Carousel";

describe("the carousel's buttons", () => {
  it("step by the whole cards per view and stop at both ends", async () => {
    // jsdom's window is 1024 px wide: four cards per view.
    expect(window.innerWidth).toBe(1024);
    const items = ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j"];
    render(<Carousel label="Row" items={items} itemKey={(item) => item} renderItem={(item) => <span>{item}</span>} />);
    const user = userEvent.setup({ delay: null });
    const previous = screen.getByRole("button", { name: "Previous" });
    const next = screen.getByRole("button", { name: "Next" });
    expect(previous).toBeDisabled();
    await user.click(next);
    expect(previous).toBeEnabled();
    expect(next).toBeEnabled();
    // 4 → 6, the last position (ten items less four per view).
    await user.click(next);
    expect(next).toBeDisabled();
    await user.click(previous);
    await user.click(previous);
    expect(previous).toBeDisabled();
  });

  it("offers no stepping when every card fits", () => {
    render(
      <Carousel label="Row" items={["a", "b"]} itemKey={(item) => item} renderItem={(item) => <span>{item}</span>} />,
    );
    expect(screen.getByRole("button", { name: "Previous" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Next" })).toBeDisabled();
  });
});
