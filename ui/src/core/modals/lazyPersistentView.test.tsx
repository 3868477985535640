import { render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { lazyPersistentView } from "./lazyPersistentView";

const Panel = ({ open }: { open: boolean }) => <div data-testid="panel">{open ? "open" : "closing"}</div>;

describe("lazy persistent view", () => {
  it("loads nothing while never opened, then stays mounted and told it is closed", async () => {
    const load = vi.fn(async () => ({ Panel }));
    const View = lazyPersistentView(load, "Panel");

    const { rerender } = render(<View open={false} />);
    expect(load).not.toHaveBeenCalled();
    expect(screen.queryByTestId("panel")).toBeNull();

    rerender(<View open />);
    expect(await screen.findByTestId("panel")).toHaveTextContent("open");

    rerender(<View open={false} />);
    expect(screen.getByTestId("panel")).toHaveTextContent("closing");
    expect(load).toHaveBeenCalledTimes(1);
  });
});
