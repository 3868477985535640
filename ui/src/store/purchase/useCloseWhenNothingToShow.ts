import { useEffect } from "react";
import { modalStore } from "../../core/modals/modalStore";

/**
 * A purchase dialog with nothing to show (signed out, no such game, nothing to pay) closes itself, so
 * that the page does not stay locked behind an empty dialog.
 */
export function useCloseWhenNothingToShow(nothingToShow: boolean): void {
  useEffect(() => {
    if (nothingToShow) modalStore.getState().onClose();
  }, [nothingToShow]);
}
