file(REMOVE_RECURSE
  "libtalvo_wallet.a"
)
