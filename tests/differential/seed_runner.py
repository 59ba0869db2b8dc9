"""The seed loop shared by the differential tests."""


def run_seeds(first, last, check):
    """Runs check(seed) for each seed; check returns None when the seed agrees,
    else a message. Stops after five mismatches; returns the exit status."""
    failures = 0
    for seed in range(first, last + 1):
        message = check(seed)
        if message:
            print(message)
            failures += 1
            if failures >= 5:
                break
    print("%d of %d seeds differ" % (failures, last - first + 1) if failures else
          "seeds %d to %d agree" % (first, last))
    return 1 if failures else 0


def seed_main(argv, usage, check):
    """The command line QUOLM FIRST_SEED LAST_SEED: check(seed, quolm) for each
    seed; prints the usage on any other command line."""
    if len(argv) != 4:
        print(usage)
        return 2
    quolm, first, last = argv[1], int(argv[2]), int(argv[3])
    return run_seeds(first, last, lambda seed: check(seed, quolm))


def clingo_main(argv, usage, check):
    """The command line of a test against clingo: QUOLM CLINGO FIRST_SEED
    LAST_SEED [--keep DIR] [--verbose]; runs check(seed, quolm, clingo, keep,
    verbose) for each seed and returns the exit status."""
    if len(argv) < 5:
        print(usage)
        return 2
    quolm, clingo, first, last = argv[1], argv[2], int(argv[3]), int(argv[4])
    keep = argv[argv.index("--keep") + 1] if "--keep" in argv else None
    verbose = "--verbose" in argv
    return run_seeds(first, last, lambda seed: check(seed, quolm, clingo, keep, verbose))
