# Empty compiler generated dependencies file for talvo_wallet.
# This may be replaced when dependencies are built.
