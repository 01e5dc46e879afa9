a
SWEEP b
spectrum 🎤 /api/mts/{mtUid}/$x resolutionBandwidth
