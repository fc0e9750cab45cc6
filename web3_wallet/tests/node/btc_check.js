// Judges one raw Bitcoin transaction for the fake explorer: reads
// {"hex": ..., "prevouts": [{"txid", "vout", "value", "address"}]} on stdin,
// parses the transaction and verifies every input's signature over its own
// legacy or BIP-143 digest against the output it spends (low-S required).
// Writes {"ok", "txid", "vsize", "inputs", "outputs": [{"address", "value"}]} or
// {"ok": false, "error"}.
'use strict';
const bitcoin = require('bitcoinjs-lib');
const ecc = require('tiny-secp256k1');

function check(request) {
  const tx = bitcoin.Transaction.fromHex(request.hex);
  const network = bitcoin.networks.bitcoin;
  tx.ins.forEach((input, index) => {
    const txid = Buffer.from(input.hash).reverse().toString('hex');
    const prevout = request.prevouts.find((p) => p.txid === txid && p.vout === input.index);
    if (!prevout) throw new Error(`input ${index} spends an unknown output`);
    const script = bitcoin.address.toOutputScript(prevout.address, network);
    const type = bitcoin.script.decompile(script);
    let sig, pubkey, digest;
    if (script.length === 22 && script[0] === 0x00) {
      if (input.witness.length !== 2) throw new Error(`input ${index}: witness of ${input.witness.length} items`);
      [sig, pubkey] = input.witness;
      const code = bitcoin.payments.p2pkh({ hash: script.subarray(2) }).output;
      digest = () => tx.hashForWitnessV0(index, code, prevout.value, decoded.hashType);
    } else if (type && type.length === 5 && type[0] === bitcoin.opcodes.OP_DUP) {
      const parts = bitcoin.script.decompile(input.script);
      if (!parts || parts.length !== 2) throw new Error(`input ${index}: bad scriptSig`);
      [sig, pubkey] = parts;
      digest = () => tx.hashForSignature(index, script, decoded.hashType);
    } else {
      throw new Error(`input ${index}: unsupported output script`);
    }
    const hash = bitcoin.crypto.hash160(pubkey);
    const expected = script.length === 22 ? script.subarray(2) : script.subarray(3, 23);
    if (!Buffer.from(hash).equals(Buffer.from(expected))) throw new Error(`input ${index}: key does not match`);
    var decoded = bitcoin.script.signature.decode(sig);
    if (decoded.hashType !== bitcoin.Transaction.SIGHASH_ALL) throw new Error(`input ${index}: not SIGHASH_ALL`);
    if (!ecc.verify(digest(), pubkey, decoded.signature, true)) throw new Error(`input ${index}: bad signature`);
  });
  const outputs = tx.outs.map((o) => ({ address: bitcoin.address.fromOutputScript(o.script, network), value: Number(o.value) }));
  const inputs = tx.ins.map((i) => ({ txid: Buffer.from(i.hash).reverse().toString('hex'), vout: i.index }));
  return { ok: true, txid: tx.getId(), vsize: tx.virtualSize(), inputs, outputs };
}

let text = '';
process.stdin.on('data', (c) => { text += c; });
process.stdin.on('end', () => {
  let answer;
  try {
    answer = check(JSON.parse(text));
  } catch (e) {
    answer = { ok: false, error: e.message };
  }
  process.stdout.write(JSON.stringify(answer));
});
