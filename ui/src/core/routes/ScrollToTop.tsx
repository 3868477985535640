import { useEffect } from "react";
import { useLocation, useNavigationType } from "react-router";

/** Scrolls to the top whenever the path changes, except on back and forward moves. */
export function ScrollToTop() {
  const { pathname } = useLocation();
  const navigationType = useNavigationType();
  useEffect(() => {
    if (navigationType !== "POP") window.scrollTo(0, 0);
  }, [pathname, navigationType]);
  return null;
}
