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
