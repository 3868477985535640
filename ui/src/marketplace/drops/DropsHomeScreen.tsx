// "/marketplace/drops": the platform's drops, the land drop's figures live from the service.
import { useEffect, useState } from "react";
import { MarketplaceNav } from "../shared/MarketplaceNav";
import { closedProjectFigures, landFigures } from "./dropFigures";
import { ProjectBanner, ProjectCard } from "./DropParts";
import { dropPath, projectByPath, useDrops } from "./useDropCatalogue";

const SLIDE_MS = 6000;

export function DropsHomeScreen() {
  const drops = useDrops();
  const [slide, setSlide] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => setSlide((current) => (current + 1) % 2), SLIDE_MS);
    return () => clearInterval(timer);
  }, []);

  if (drops.status !== "done") {
    return (
      <div className="mx-auto max-w-6xl space-y-6 px-4 py-8">
        <MarketplaceNav />
        <p className="text-muted">{drops.status === "failed" ? "No data available" : "Loading..."}</p>
      </div>
    );
  }
  const { projects, land } = drops.data;
  const figuresOf = (path: string) => {
    const project = projectByPath(projects, path);
    return project && path === "land" ? landFigures(land) : project ? closedProjectFigures(project) : null;
  };
  const banners = ["land", "3"].map((path) => projectByPath(projects, path)).filter((project) => project !== undefined);
  const shown = banners[slide % Math.max(1, banners.length)];

  return (
    <div className="mx-auto max-w-6xl space-y-8 px-4 py-8">
      <MarketplaceNav />
      {shown && <ProjectBanner project={shown} figures={figuresOf(shown.path)!} nftOnSale={shown.path === "land" ? land.nftOnSale : undefined} />}
      <div className="flex justify-center gap-2">
        {banners.map((project, index) => (
          <button
            key={project.path}
            type="button"
            aria-label={`Show ${project.projectName}`}
            className={index === slide % banners.length ? "bg-brand-500 size-2 rounded-full" : "size-2 rounded-full bg-zinc-300"}
            onClick={() => setSlide(index)}
          />
        ))}
      </div>
      <div className="grid gap-4 md:grid-cols-3">
        {["land", "2", "3"].map((path) => {
          const project = projectByPath(projects, path);
          return project ? <ProjectCard key={path} project={project} figures={figuresOf(path)!} to={dropPath(project)} /> : null;
        })}
      </div>
    </div>
  );
}
