import { useMutation } from "convex/react";
import { useState } from "react";
import { api } from "../../core/backend/api";
import type { Id } from "../../core/backend/functionReferences";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";
import { TextField } from "../../core/ui/TextField";
import { ErrorText } from "../ui/PortalSection";
import { useOperation } from "../ui/useOperation";

const THREAD_NAME_LIMIT = 50;
// Club roles by number: everyone reads the first thread, members and above write in it.
const EVERYONE = 0;
const MEMBER = 2;

interface CreateClubDialogsProps {
  gameId: Id;
  title: string;
  onClose: () => void;
}

/** Creating a game's official club, then its first thread. */
export function CreateClubDialogs({ gameId, title, onClose }: CreateClubDialogsProps) {
  const [clubId, setClubId] = useState<Id | null>(null);
  return clubId === null ? (
    <ConfirmClubDialog gameId={gameId} title={title} onCreated={setClubId} onClose={onClose} />
  ) : (
    <FirstThreadDialog clubId={clubId} title={title} onClose={onClose} />
  );
}

function ConfirmClubDialog({
  gameId,
  title,
  onCreated,
  onClose,
}: CreateClubDialogsProps & { onCreated: (clubId: Id) => void }) {
  const createGameClub = useMutation(api.club.createGameClub);
  const { busy, failure, run } = useOperation();
  const create = () => run(async () => onCreated(await createGameClub({ gameId })), "Failed to create club");
  return (
    <Modal open onClose={onClose} title="Create official club">
      <div className="mt-3 space-y-3 text-sm">
        <p>
          You're about to create the official club for {title} in GroveHall. This provides the game's community both on
          the platform and in the game.
        </p>
        <p className="text-muted">The club is created as public and published, and is linked to this game as its community.</p>
        <ErrorText>{failure}</ErrorText>
      </div>
      <div className="mt-6 flex justify-end gap-2">
        <Button variant="secondary" onClick={onClose} disabled={busy}>
          Cancel
        </Button>
        <Button onClick={create} disabled={busy}>
          {busy ? "Creating…" : "Create club"}
        </Button>
      </div>
    </Modal>
  );
}

function FirstThreadDialog({ clubId, title, onClose }: { clubId: Id; title: string; onClose: () => void }) {
  const createClubThread = useMutation(api.club.createClubThread);
  const [name, setName] = useState("General");
  const { busy, failure, run } = useOperation();
  const create = () =>
    run(async () => {
      await createClubThread({
        clubId,
        name: name.trim(),
        isPublished: true,
        order: 1,
        readPermission: EVERYONE,
        writePermission: MEMBER,
      });
      onClose();
    }, "Failed to create thread");
  return (
    <Modal open onClose={onClose} title="Create your first thread">
      <div className="mt-3 space-y-4 text-sm">
        <p>
          The club for {title} was created. A club needs at least one thread before anyone can post — you can add more
          threads later.
        </p>
        <TextField
          label="Thread name"
          value={name}
          maxLength={THREAD_NAME_LIMIT}
          onChange={(event) => setName(event.target.value)}
        />
        <p className="text-muted">Everyone can read this thread; club members and above can write in it.</p>
        <ErrorText>{failure}</ErrorText>
      </div>
      <div className="mt-6 flex justify-end gap-2">
        <Button variant="secondary" onClick={onClose} disabled={busy}>
          Later
        </Button>
        <Button onClick={create} disabled={busy || name.trim() === ""}>
          {busy ? "Creating…" : "Create thread"}
        </Button>
      </div>
    </Modal>
  );
}
