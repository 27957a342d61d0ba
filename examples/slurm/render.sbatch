#!/bin/bash
# One batch file of charts split over a Slurm array job: task K of N renders share K/N of the
# file's lines (karvo-render --shard), and its exit status is its share's.
#   sbatch render.sbatch jobs.txt              four tasks, the lines below
#   sbatch --array=1-16 render.sbatch jobs.txt  more or fewer tasks: the array must run 1..N
# The file must be the same for every task, on a folder that every node sees. A line that
# fails is named in its task's log as jobs.txt:LINE: ..., and fails its task.
#SBATCH --job-name=karvo-charts
#SBATCH --array=1-4
#SBATCH --cpus-per-task=2
#SBATCH --output=karvo-charts-%A-%a.log
set -euo pipefail

batch="${1:?usage: sbatch render.sbatch BATCH_FILE}"
# KARVO_RENDER: the render tool, when it is not on the PATH of the nodes.
exec "${KARVO_RENDER:-karvo-render}" --batch "$batch" --quiet \
    --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" --jobs "${SLURM_CPUS_PER_TASK:-1}"
