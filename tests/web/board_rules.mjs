// The board's rules, as a player sees them, to check what the page shows after a tap.
// Boards are rows from the bottom, board[row][col].

// The tiles of the tapped tile's number joined to it through the four neighbours.
export function groupAt(board, row, col) {
  const number = board[row][col];
  const seen = new Set([`${row},${col}`]);
  const queue = [[row, col]];
  for (let i = 0; i < queue.length; ++i) {
    const [r, c] = queue[i];
    for (const [nr, nc] of [[r + 1, c], [r - 1, c], [r, c + 1], [r, c - 1]]) {
      if (nr < 0 || nc < 0 || nr >= board.length || nc >= board[0].length) continue;
      if (board[nr][nc] !== number || seen.has(`${nr},${nc}`)) continue;
      seen.add(`${nr},${nc}`);
      queue.push([nr, nc]);
    }
  }
  return queue;
}

// A cell whose group has at least two tiles and whose merge does not finish the goal.
export function mergeableCell(board, below) {
  for (let row = 0; row < board.length; ++row)
    for (let col = 0; col < board[row].length; ++col)
      if (groupAt(board, row, col).length >= 2 && board[row][col] + 1 < below) return [row, col];
  return null;
}

// What must hold after a merge at (row, col) and the refill: the score grew by the group's
// size times its number; the tapped tile rose by one; the group's other tiles left, and so
// did every tile of the smallest number when the merge made a new highest number; in each
// column the tiles that stayed fell in their order to the bottom; new tiles with numbers
// no higher than the board's highest fill the top. Answers the problems found.
export function mergeProblems(before, after, row, col) {
  const problems = [];
  const board = before.board;
  const number = board[row][col];
  const group = groupAt(board, row, col);
  const expectScore = before.game.score + group.length * number;
  if (after.game.score !== expectScore) problems.push(`score ${after.game.score}, expected ${expectScore}`);
  const highest = Math.max(...board.flat());
  const smallest = Math.min(...board.flat());
  const gone = new Set(group.filter(([r, c]) => r !== row || c !== col).map(([r, c]) => `${r},${c}`));
  const rose = board.map((line) => line.slice());
  rose[row][col] = number + 1;
  if (number + 1 > highest) {
    board.forEach((line, r) => line.forEach((n, c) => { if (n === smallest && !(r === row && c === col)) gone.add(`${r},${c}`); }));
  }
  const size = board.length;
  const newHighest = Math.max(...after.board.flat());
  for (let c = 0; c < board[0].length; ++c) {
    const stayed = [];
    for (let r = 0; r < size; ++r) if (!gone.has(`${r},${c}`)) stayed.push(rose[r][c]);
    const column = after.board.map((line) => line[c]);
    const bottom = column.slice(0, stayed.length);
    if (bottom.join() !== stayed.join()) problems.push(`column ${c}: ${column} does not start with the fallen ${stayed}`);
    for (const n of column.slice(stayed.length)) {
      if (!(n >= 1 && n <= newHighest)) problems.push(`column ${c}: new tile ${n} outside 1..${newHighest}`);
    }
  }
  return problems;
}
