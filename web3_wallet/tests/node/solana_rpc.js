// A loopback Solana JSON-RPC node for the wallet tests: every posted
// transaction runs in LiteSVM (the real System, SPL Token and Associated Token
// Account programs, signatures checked). "getAsset" answers a recorded shape.
// Methods starting "test_" set up the ledger. Prints "listening <port>".
'use strict';
const http = require('http');
const fs = require('fs');
const { LiteSVM } = require('litesvm');
const kit = require('@solana/kit');

const TOKEN_PROGRAM = kit.address('TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DA');
const ATA_PROGRAM = kit.address('ATokenGPvbdGVxr1b2hvZbsiqW5xWH25efTNsLJA8knL');
const svm = new LiteSVM();
const addressCodec = kit.getAddressEncoder();
const assetFixture = process.argv[3] ? JSON.parse(fs.readFileSync(process.argv[3], 'utf8')) : { result: {} };
let refuse = false;
let attempts = 0;
const sent = [];
const mints = new Map();

function u64(value) { const b = Buffer.alloc(8); b.writeBigUInt64LE(BigInt(value)); return b; }

async function ataOf(owner, mint) {
  const [pda] = await kit.getProgramDerivedAddress({
    programAddress: ATA_PROGRAM,
    seeds: [addressCodec.encode(kit.address(owner)), addressCodec.encode(TOKEN_PROGRAM), addressCodec.encode(kit.address(mint))],
  });
  return pda;
}

function setAccount(address, data, owner) {
  svm.setAccount({
    address: kit.address(address), programAddress: owner, executable: false,
    lamports: kit.lamports(svm.minimumBalanceForRentExemption(BigInt(data.length))),
    data: new Uint8Array(data), space: BigInt(data.length),
  });
}

function createMint(decimals) {
  const keys = kit.getAddressDecoder();
  const mint = keys.decode(require('crypto').randomBytes(32));
  const data = Buffer.alloc(82);
  data.writeUInt32LE(0, 0);       // no mint authority
  u64(0).copy(data, 36);          // supply (not tracked)
  data[44] = decimals;
  data[45] = 1;                   // initialised
  setAccount(mint, data, TOKEN_PROGRAM);
  mints.set(mint, decimals);
  return mint;
}

async function fundToken(owner, mint, amount) {
  const data = Buffer.alloc(165);
  Buffer.from(addressCodec.encode(kit.address(mint))).copy(data, 0);
  Buffer.from(addressCodec.encode(kit.address(owner))).copy(data, 32);
  u64(amount).copy(data, 64);
  data[108] = 1;                  // initialised
  const ata = await ataOf(owner, mint);
  setAccount(ata, data, TOKEN_PROGRAM);
  return ata;
}

function tokenAmount(address) {
  const account = svm.getAccount(kit.address(address));
  if (!account.exists) return null;
  const data = Buffer.from(account.data);
  const mint = kit.getAddressDecoder().decode(data.subarray(0, 32));
  const mintAccount = svm.getAccount(mint);
  const decimals = mintAccount.exists ? Buffer.from(mintAccount.data)[44] : 0;
  return { amount: data.readBigUInt64LE(64).toString(), decimals, owner: kit.getAddressDecoder().decode(data.subarray(32, 64)) };
}

const context = () => ({ slot: 1 });

async function handle(method, params) {
  switch (method) {
    case 'getBalance':
      return { context: context(), value: Number(svm.getBalance(kit.address(params[0])) ?? 0n) };
    case 'getTokenAccountBalance': {
      const t = tokenAmount(params[0]);
      if (!t) throw { code: -32602, message: 'Invalid param: could not find account' };
      const ui = Number(t.amount) / 10 ** t.decimals;
      return { context: context(), value: { amount: t.amount, decimals: t.decimals, uiAmount: ui, uiAmountString: String(ui) } };
    }
    case 'getAccountInfo': {
      const account = svm.getAccount(kit.address(params[0]));
      if (!account.exists) return { context: context(), value: null };
      return { context: context(), value: { lamports: Number(account.lamports), owner: account.programAddress,
        data: [Buffer.from(account.data).toString('base64'), 'base64'], executable: account.executable, rentEpoch: 0 } };
    }
    case 'getLatestBlockhash':
      return { context: context(), value: { blockhash: svm.latestBlockhash(), lastValidBlockHeight: 1000 } };
    case 'sendTransaction': {
      if (params[1]?.encoding !== 'base64') throw { code: -32602, message: 'expected base64 encoding' };
      attempts += 1;
      const bytes = Buffer.from(params[0], 'base64');
      if (refuse) throw { code: -32002, message: 'Transaction simulation failed: refused by the test' };
      const tx = kit.getTransactionDecoder().decode(bytes);
      const result = svm.sendTransaction(tx);
      if (typeof result.err === 'function') {
        throw { code: -32002, message: 'Transaction simulation failed: ' + result.toString() };
      }
      const signature = kit.getBase58Decoder().decode(Object.values(tx.signatures)[0]);
      sent.push({ signature, bytes: params[0], logs: result.logs() });
      svm.expireBlockhash();
      return signature;
    }
    case 'getAsset':
      return assetFixture.result;
    case 'test_airdrop':
      svm.airdrop(kit.address(params[0]), kit.lamports(BigInt(params[1])));
      return true;
    case 'test_createMint':
      return createMint(params[0]);
    case 'test_fundToken':
      return await fundToken(params[0], params[1], params[2]);
    case 'test_tokenAccount':
      return tokenAmount(await ataOf(params[0], params[1]));
    case 'test_refuse':
      refuse = !!params[0];
      return refuse;
    case 'test_sent':
      return { attempts, sent };
    default:
      throw { code: -32601, message: 'Method not found' };
  }
}

const server = http.createServer((req, res) => {
  let body = '';
  req.on('data', (c) => { body += c; });
  req.on('end', async () => {
    let request = {};
    let answer;
    try {
      request = JSON.parse(body);
      answer = { jsonrpc: '2.0', id: request.id, result: await handle(request.method, request.params ?? []) };
    } catch (e) {
      answer = { jsonrpc: '2.0', id: request.id ?? null,
        error: { code: e.code ?? -32603, message: e.message ?? String(e) } };
    }
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify(answer));
  });
});
// An optional ledger to start from (argv[4], JSON): {"airdrops": [[address, lamports]],
// "tokens": [{"decimals", "holder", "amount"}]}.
async function seed(text) {
  if (!text) return;
  const ledger = JSON.parse(text);
  for (const [address, lamports] of ledger.airdrops ?? []) svm.airdrop(kit.address(address), kit.lamports(BigInt(lamports)));
  for (const token of ledger.tokens ?? []) {
    const mint = createMint(token.decimals);
    await fundToken(token.holder, mint, token.amount);
    process.stdout.write(`mint ${mint} decimals ${token.decimals}\n`);
  }
}

seed(process.argv[4]).then(() => server.listen(Number(process.argv[2] ?? 0), '127.0.0.1', () => {
  process.stdout.write('listening ' + server.address().port + '\n');
}));

// Ends with the process that started it, even when that one could not say so.
const parent = process.ppid;
setInterval(() => { if (process.ppid !== parent) process.exit(0); }, 1000).unref();
